#include "table_diff.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace tablediff {

namespace {

struct Primitive {
  std::size_t size;
  bool is_signed;
};

const std::map<std::string, Primitive>& primitives() {
  static const std::map<std::string, Primitive> p = {{"u8", {1, false}},  {"i8", {1, true}},   {"char", {1, true}},
                                                     {"u16", {2, false}}, {"i16", {2, true}},  {"u32", {4, false}},
                                                     {"i32", {4, true}},  {"int", {4, true}}};
  return p;
}

std::string without_comments(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string trim(const std::string& t) {
  const std::size_t a = t.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return t.substr(a, t.find_last_not_of(" \t\r") - a + 1);
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word at `i` of `t` (letters, digits, '_'), `i` moved past it.
std::string word_at(const std::string& t, std::size_t& i) {
  const std::size_t from = i;
  while (i < t.size() && word_char(t[i])) ++i;
  return t.substr(from, i - from);
}

void skip_blanks(const std::string& t, std::size_t& i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
}

long long value_at(const unsigned char* p, const Primitive& t) {
  unsigned long long v = 0;
  for (std::size_t i = 0; i < t.size; ++i) v |= static_cast<unsigned long long>(p[i]) << (8 * i);
  if (t.is_signed && t.size < 8 && (v >> (8 * t.size - 1)) != 0) v |= ~0ull << (8 * t.size);
  return static_cast<long long>(v);
}

}  // namespace

Layout::Layout(const std::string& model_dir, std::size_t tables_size) {
  read(model_dir + "/records.h");
  if (ok()) read(model_dir + "/campaign_state.h");
  if (ok() && size_of("CampaignTables") != tables_size)
    error_ = "the tables read from the headers come to " + std::to_string(size_of("CampaignTables")) +
             " bytes, the program's to " + std::to_string(tables_size);
}

const Layout::Record* Layout::find(const std::string& type) const {
  for (const auto& r : records_)
    if (r.first == type) return &r.second;
  return nullptr;
}

std::size_t Layout::size_of(const std::string& type) const {
  if (auto p = primitives().find(type); p != primitives().end()) return p->second.size;
  const Record* r = find(type);
  return r ? r->size : 0;
}

// The declarations this needs: constants (`constexpr int N = A * B;`), the
// packing pragmas, records (`struct X {` ... `};`) with fields of one type
// and name with optional dimensions, and the MODEL_BITS lines naming bit
// fields of a word. Anything else (functions, assertions) is passed over.
void Layout::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = "cannot read " + path;
    return;
  }
  std::stringstream all;
  all << in.rdbuf();
  std::istringstream lines(without_comments(all.str()));
  std::map<std::string, long long>& constants = constants_;
  auto eval = [&](const std::string& expr, long long* out) {
    long long v = 1;
    std::istringstream e(expr);
    std::string term;
    while (std::getline(e, term, '*')) {
      term = trim(term);
      if (term.empty()) return false;
      if (std::all_of(term.begin(), term.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        v *= std::stoll(term);
      else if (auto c = constants.find(term); c != constants.end())
        v *= c->second;
      else
        return false;
    }
    *out = v;
    return true;
  };
  bool packed = false;
  int depth = 0;
  std::string current;
  Record rec;
  std::string line;
  int line_no = 0;
  while (std::getline(lines, line)) {
    ++line_no;
    const std::string t = trim(line);
    if (t.find("#pragma pack(push, 1)") == 0) packed = true;
    if (t.find("#pragma pack(pop)") == 0) packed = false;
    if (depth == 0 && t.rfind("constexpr int ", 0) == 0) {
      // constexpr int NAME = expr;
      std::size_t i = 14;
      skip_blanks(t, i);
      const std::string name = word_at(t, i);
      skip_blanks(t, i);
      const std::size_t end = t.find(';', i);
      long long v = 0;
      if (!name.empty() && i < t.size() && t[i] == '=' && end != std::string::npos) {
        const std::string expr = t.substr(i + 1, end - i - 1);
        if (expr.find_first_of("[{") == std::string::npos && eval(expr, &v)) constants[name] = v;
      }
    } else if (depth == 0 && t.rfind("struct ", 0) == 0) {
      // struct NAME {
      std::size_t i = 7;
      skip_blanks(t, i);
      const std::string name = word_at(t, i);
      skip_blanks(t, i);
      if (!name.empty() && i < t.size() && t[i] == '{') {
        current = name;
        rec = Record{};
      }
    } else if (depth == 1 && !current.empty() && t.rfind("MODEL_BITS(", 0) == 0) {
      // MODEL_BITS(name, word, lo, width)
      std::vector<std::string> args;
      std::istringstream list(t.substr(11, t.find(')') == std::string::npos ? 0 : t.find(')') - 11));
      std::string arg;
      while (std::getline(list, arg, ',')) args.push_back(trim(arg));
      if (args.size() == 4)
        for (auto it = rec.fields.rbegin(); it != rec.fields.rend(); ++it)
          if (it->name == args[1]) {
            it->bits.push_back({args[0], std::stoi(args[2]), std::stoi(args[3])});
            break;
          }
    } else if (depth == 1 && !current.empty() && !t.empty() && t.back() == ';') {
      // TYPE NAME[dim]...;
      std::size_t i = 0;
      const std::string type = word_at(t, i);
      skip_blanks(t, i);
      const std::string name = word_at(t, i);
      std::vector<std::string> dims;
      skip_blanks(t, i);
      bool member = !type.empty() && !name.empty();
      while (member && i < t.size() && t[i] == '[') {
        const std::size_t close = t.find(']', i);
        if (close == std::string::npos) {
          member = false;
          break;
        }
        dims.push_back(t.substr(i + 1, close - i - 1));
        i = close + 1;
        skip_blanks(t, i);
      }
      member = member && i + 1 == t.size();
      const std::size_t size = member ? size_of(type) : 0;
      if (size != 0) {
        Field f;
        f.name = name;
        f.type = type;
        for (const std::string& d : dims) {
          long long n = 0;
          if (!eval(d, &n)) {
            error_ = path + ":" + std::to_string(line_no) + ": cannot size " + d;
            return;
          }
          f.dims.push_back(static_cast<int>(n));
        }
        std::size_t align = 1;
        if (!packed) {
          const Record* r = find(type);
          align = r ? r->align : size;
        }
        rec.size = (rec.size + align - 1) / align * align;
        rec.align = std::max(rec.align, align);
        f.offset = rec.size;
        std::size_t count = 1;
        for (int n : f.dims) count *= static_cast<std::size_t>(n);
        rec.size += size * count;
        rec.fields.push_back(std::move(f));
      }
    }
    for (char c : line) {
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0 && !current.empty()) {
        rec.size = (rec.size + rec.align - 1) / rec.align * rec.align;
        records_.emplace_back(current, rec);
        current.clear();
      }
    }
  }
}

std::vector<Difference> Layout::compare(const std::string& type, const void* a, const void* b,
                                        const std::string& prefix) const {
  std::vector<Difference> out;
  walk(type, static_cast<const unsigned char*>(a), static_cast<const unsigned char*>(b), prefix, out);
  return out;
}

void Layout::walk(const std::string& type, const unsigned char* a, const unsigned char* b, const std::string& name,
                  std::vector<Difference>& out) const {
  const Record* r = find(type);
  if (!r || std::memcmp(a, b, r->size) == 0) return;
  for (const Field& f : r->fields)
    field(f, a + f.offset, b + f.offset, name.empty() ? f.name : name + "." + f.name, out);
}

void Layout::field(const Field& f, const unsigned char* a, const unsigned char* b, const std::string& name,
                   std::vector<Difference>& out) const {
  const std::size_t size = size_of(f.type);
  std::vector<int> dims = f.dims;
  // A character array is one text.
  std::size_t unit = size;
  if (f.type == "char" && !dims.empty()) {
    unit = static_cast<std::size_t>(dims.back());
    dims.pop_back();
  }
  std::size_t count = 1;
  for (int n : dims) count *= static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* pa = a + i * unit;
    const unsigned char* pb = b + i * unit;
    if (std::memcmp(pa, pb, unit) == 0) continue;
    std::string at = name;
    std::size_t rest = i;
    std::string idx;
    for (std::size_t d = dims.size(); d-- > 0;) {
      idx = "[" + std::to_string(rest % static_cast<std::size_t>(dims[d])) + "]" + idx;
      rest /= static_cast<std::size_t>(dims[d]);
    }
    at += idx;
    if (f.type == "char" && unit != size) {
      auto text = [unit](const unsigned char* p) {
        return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), unit));
      };
      Difference d;
      d.field = at;
      d.text = at + ": \"" + text(pa) + "\" -> \"" + text(pb) + "\"";
      out.push_back(std::move(d));
      continue;
    }
    auto prim = primitives().find(f.type);
    if (prim == primitives().end()) {
      walk(f.type, pa, pb, at, out);
      continue;
    }
    const long long va = value_at(pa, prim->second), vb = value_at(pb, prim->second);
    auto report = [&](const std::string& field, long long x, long long y) {
      Difference d;
      d.field = field;
      d.was = x;
      d.now = y;
      d.text = field + ": " + std::to_string(x) + " -> " + std::to_string(y);
      out.push_back(std::move(d));
    };
    if (f.bits.empty()) {
      report(at, va, vb);
      continue;
    }
    // A packed word by its named fields; bits no name covers by the word.
    const std::string owner = at.substr(0, at.size() - f.name.size() - idx.size());
    unsigned long long named = 0;
    for (const Bits& bf : f.bits) {
      const unsigned long long mask = ((1ull << bf.width) - 1) << bf.lo;
      named |= mask;
      const long long x = static_cast<long long>((static_cast<unsigned long long>(va) & mask) >> bf.lo);
      const long long y = static_cast<long long>((static_cast<unsigned long long>(vb) & mask) >> bf.lo);
      if (x != y) report(owner + bf.name, x, y);
    }
    const unsigned long long ra = static_cast<unsigned long long>(va) & ~named;
    const unsigned long long rb = static_cast<unsigned long long>(vb) & ~named;
    if (ra != rb) report(at, static_cast<long long>(ra), static_cast<long long>(rb));
  }
}

}  // namespace tablediff
