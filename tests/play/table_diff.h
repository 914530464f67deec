// The campaign tables compared field by field: the record layouts are read
// from the model's own headers (records.h, campaign_state.h), so that a
// difference is told by its table, its indices and its field, as in
// "ship[1][17].STATE: 0 -> 3" (a packed word by its named bit fields).
#pragma once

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
  // Reads the record layouts from the headers in `model_dir`. `ok()` is
  // false (with `error()`) when a header cannot be read or the layout read
  // does not come to `tables_size` bytes for the tables.
  Layout(const std::string& model_dir, std::size_t tables_size);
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
    std::string name, type;
    std::size_t offset = 0;
    std::vector<int> dims;
    std::vector<Bits> bits;  // named bit fields of this word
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
  void read(const std::string& path);
  std::string error_;
  std::vector<std::pair<std::string, Record>> records_;
  std::map<std::string, long long> constants_;
  const Record* find(const std::string& type) const;
};

}  // namespace tablediff
