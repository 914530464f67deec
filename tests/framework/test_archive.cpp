// Run-length data and the archive reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kv_file.h"
#include "support/temp_program.h"

using testsupport::TempProgram;

namespace {

// Builds the bytes least significant first by shifting, so the test data does not depend on the
// host's byte order.
std::string u32(std::uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                     static_cast<char>(v >> 24)};
}
std::string u16(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Pads the text with zeros to a 16-byte header. The copy is unchecked, so the text must not exceed
// 16 characters.
std::string magic(const char* m) {
  std::string s(16, '\0');
  std::memcpy(s.data(), m, std::strlen(m));
  return s;
}
// The length field counts only the data, not the three bytes before it, and holds at most 65535.
std::string chunk(int kind, const std::string& data) { return u16(static_cast<std::uint16_t>(data.size())) + static_cast<char>(kind) + data; }

// Decodes twice: a null output only measures, then a buffer of exactly that size is filled and
// must give the same count. Kind 1 counts in 16-bit words, so bytes are halved going in and
// doubled coming out.
std::string decode(const std::string& in, int kind) {
  long units = kind == 1 ? static_cast<long>(in.size() / 2) : static_cast<long>(in.size());
  long n = veska_rle_decode(nullptr, in.data(), kind, units);
  std::string out(static_cast<std::size_t>(n) * (kind == 1 ? 2 : 1), '?');
  EXPECT_EQ(veska_rle_decode(out.data(), in.data(), kind, units), n);
  return out;
}

// The error is thrown as a pointer, so the catcher must delete it after reading the code. Returns
// -1 when nothing was thrown.
template <class F>
int thrown_code(F&& f) {
  try {
    f();
  } catch (kvCFileError* e) {
    int c = e->GetCode();
    delete e;
    return c;
  }
  return -1;
}

}  // namespace

TEST(RunLength, ByteCases) {
  // The count after a pair is the whole run, pair included: count 3 gives "vvv", while 0 and 1
  // both give a single "v". The zero case passes its length because a plain literal would end at
  // the NUL.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"vv\x03w", "vvvw"}, {std::string("vv\0", 3), "v"}, {"vv\x01", "v"}, {"v", "v"},
      {"vv\x02v", "vvv"},  // the unit after a count starts a new value, even when equal
      {"vv", "vv"},        // a pair cut short by the end of the input
      {"", ""},          {"ab", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.in, 0), c.out) << c.in;
  EXPECT_EQ(veska_rle_decode(nullptr, "abc", 5, 3), 3);  // stored
}

TEST(RunLength, WordCasesAndBounds) {
  std::string in = u16(0x1234) + u16(0x1234) + u16(3) + u16(0xBEEF);
  EXPECT_EQ(decode(in, 1), u16(0x1234) + u16(0x1234) + u16(0x1234) + u16(0xBEEF));
  // The bounded decoder refuses instead of writing past its buffer.
  char small[2];
  // The run needs 5 bytes and the buffer holds 2.
  EXPECT_EQ(veska_rle_decode_bounded(small, 2, "vv\x05", 0, 3), -1);
}

TEST(Archive, VersionZeroEntries) {
  TempProgram prog;
  std::string e0 = chunk(0, "aa\x04") + chunk(2, "xyz");
  std::string e1 = chunk(1, u16(7) + u16(7) + u16(2));
  std::string body = magic("VESKA2 ver.00");
  std::uint32_t base = 16 + 12;
  // The directory holds where each entry starts plus a closing end offset: 28, 40 and 49, as the
  // entries take 12 and 9 bytes.
  body += u32(base) + u32(base + static_cast<std::uint32_t>(e0.size())) + u32(base + static_cast<std::uint32_t>(e0.size() + e1.size()));
  body += e0 + e1;
  prog.write("pack.dat", body);
  kvCArchive ar("pack.dat");
  EXPECT_EQ(ar.GetVersion(), 0);
  void* out = nullptr;
  ASSERT_EQ(ar.Extract(0, &out), 7);
  // An entry's chunks are joined, each unpacked by its own kind: "aaaa" from the run, then "xyz"
  // copied as it is.
  EXPECT_EQ(std::string(static_cast<char*>(out), 7), "aaaaxyz");
  ASSERT_EQ(ar.Extract(1, &out), 4);
  EXPECT_EQ(std::string(static_cast<char*>(out), 4), u16(7) + u16(7));
  // Offsets past the file are refused, not read.
  EXPECT_EQ(thrown_code([&] { ar.Extract(5, &out); }), kvCFileError::kRead);
}

TEST(Archive, VersionOneEntriesAndCorruptDirectories) {
  TempProgram prog;
  std::string packed0 = "zz\x05q";
  std::string stored = "raw!";
  std::string body = magic("VESKA Ver1.00") + u32(0);
  // A 16-byte magic, a 4-byte field and four 16-byte records put the data at 84.
  std::uint32_t data = 20 + 16 * 4;
  body += u32(0) + u32(6) + u32(static_cast<std::uint32_t>(packed0.size())) + u32(data);
  // Kind 9 is copied as stored, so the packed size 4 decides the length and the stated 99 is
  // ignored.
  body += u32(9) + u32(99) + u32(static_cast<std::uint32_t>(stored.size())) + u32(data + static_cast<std::uint32_t>(packed0.size()));
  body += u32(0) + u32(6) + u32(100) + u32(data);                                      // runs past the file
  body += u32(0) + u32(2) + u32(static_cast<std::uint32_t>(packed0.size())) + u32(data);  // false unpacked size
  body += packed0 + stored;
  prog.write("pack1.dat", body);
  kvCArchive ar("pack1.dat");
  EXPECT_EQ(ar.GetVersion(), 1);
  void* out = nullptr;
  ASSERT_EQ(ar.Extract(0, &out), 6);
  EXPECT_EQ(std::string(static_cast<char*>(out), 6), "zzzzzq");
  ASSERT_EQ(ar.Extract(1, &out), 4);
  EXPECT_EQ(std::string(static_cast<char*>(out), 4), "raw!");
  EXPECT_EQ(thrown_code([&] { ar.Extract(2, &out); }), kvCFileError::kRead);
  EXPECT_EQ(thrown_code([&] { ar.Extract(3, &out); }), kvCFileError::kRead);
  EXPECT_EQ(thrown_code([&] { ar.Extract(40, &out); }), kvCFileError::kRead);
}

TEST(Archive, UnknownMagicAndShortFiles) {
  TempProgram prog;
  prog.write("other.dat", magic("SOMETHING") + "....");
  prog.write("short.dat", "VESKA");
  // A marker that is never dereferenced; it shows that an extraction returning 0 leaves the
  // pointer untouched.
  void* out = reinterpret_cast<void*>(0x1);
  kvCArchive a("other.dat");
  EXPECT_EQ(a.GetVersion(), 2);
  EXPECT_EQ(a.Extract(0, &out), 0);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1));
  kvCArchive b("short.dat");
  EXPECT_EQ(b.GetVersion(), 2);
  EXPECT_EQ(thrown_code([] { kvCArchive c("none.dat"); }), kvCFileError::kOpen);
}
