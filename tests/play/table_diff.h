// The campaign tables compared field by field: the record layouts are a
// table compiled from the model's own record definitions (each field's
// offset by `offsetof`, its type and dimensions by `decltype`, a packed
// word's fields by the record's own set_ accessors), so that a difference is
// told by its table, its indices and its field, as in
// "ship[1][17].STATE: 0 -> 3" (a packed word by its named bit fields).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tablediff {

struct Difference {
  std::string field;  // "ship[1][17].STATE"
  long long was = 0, now = 0;
  std::string text;   // "ship[1][17].STATE: 0 -> 3"
};

class Layout {
 public:
  // The layouts of CampaignTables, every record it holds, and AF_MEMBER.
  // `ok()` is false (with `error()`) when a record's fields as listed do not
  // cover it byte for byte: a field added to a record and not to the table.
  Layout();
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Every field of `type` (a record name, or "CampaignTables") that differs
  // between the two images, named from `prefix`.
  std::vector<Difference> compare(const std::string& type, const void* a, const void* b,
                                  const std::string& prefix = "") const;
  std::size_t size_of(const std::string& type) const;

  struct Bits {
    std::string name;
    int lo = 0, width = 0;
  };
  struct Field {
    std::string name, type;   // type: a record name, "char", or a number's
    std::size_t offset = 0;   //   size and sign ("u16", "i32")
    std::size_t align = 1;    // where the record is not packed
    std::vector<int> dims;
    std::vector<Bits> bits;   // named bit fields of this word
  };
  struct Record {
    std::size_t size = 0, align = 1;
    std::vector<Field> fields;
  };

 private:
  void walk(const std::string& type, const unsigned char* a, const unsigned char* b, const std::string& name,
            std::vector<Difference>& out) const;
  void field(const Field& f, const unsigned char* a, const unsigned char* b, const std::string& name,
             std::vector<Difference>& out) const;
  void add(const std::string& name, Record record);
  std::string error_;
  std::map<std::string, Record> records_;
  const Record* find(const std::string& type) const;
};

}  // namespace tablediff
