#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A record of a data table.
class TableBase {
 public:
  virtual ~TableBase() = default;
  virtual int Key() const = 0;
};

enum class TableMemberType { Int32, String };

// One member of a record that a column can fill, found by its name in the
// table's second line.
struct TableMember {
  std::string name;
  TableMemberType type = TableMemberType::Int32;
  std::function<void(TableBase&, int)> setInt;
  std::function<void(TableBase&, std::string)> setString;

  template <class R>
  static TableMember Of(std::string memberName, int R::*member) {
    TableMember m;
    m.name = std::move(memberName);
    m.type = TableMemberType::Int32;
    m.setInt = [member](TableBase& rec, int v) { static_cast<R&>(rec).*member = v; };
    return m;
  }
  template <class R>
  static TableMember Of(std::string memberName, std::string R::*member) {
    TableMember m;
    m.name = std::move(memberName);
    m.type = TableMemberType::String;
    m.setString = [member](TableBase& rec, std::string v) { static_cast<R&>(rec).*member = std::move(v); };
    return m;
  }
};

// What the parser needs of a record type: a way to make a default record and
// the members by name.
struct TableType {
  std::string recordName;
  std::function<std::unique_ptr<TableBase>()> create;
  std::vector<TableMember> members;
};

using TableArray = std::vector<std::unique_ptr<TableBase>>;

// The parser. Tab-separated text: line 1 captions for people, line 2 member
// names, then one record per line. Errors are logged (Chinese texts, as the
// table authors read them) and never thrown.
struct TableParser {
  // Read "cfg/" + name from the resources and parse it; nullopt when the
  // name is empty, the resource is missing or it has too few lines.
  static std::optional<TableArray> ProcessTable(const TableType& type, std::string_view tableName);
  // The same on text already in memory.
  static std::optional<TableArray> ParseText(const TableType& type, std::string_view tableName, std::string_view text);

  // Cell conversions; nullopt when the cell does not convert.
  static std::optional<int> ToInt(std::string_view cell);
  static std::string ToStringCell(std::string_view cell);
};

// A table manager: reads its table on first use and answers from memory,
// by array or by key.
class TableBaseManager {
 public:
  virtual ~TableBaseManager() = default;

  // A manager that is not open yields no data.
  virtual bool Open() const { return false; }
  virtual std::string GetTableName() const = 0;
  virtual const TableType& GetTableType() const = 0;

  // The records in file order, or nullptr when the table is closed or
  // failed to load (a failed load is tried again on the next request).
  const TableArray* _GetData();
  virtual void SetDataMap();
  const TableBase* _GetSingleData(int key);

 protected:
  std::optional<TableArray> array;
  std::unordered_map<int, std::size_t> mKeyItemMap;
};

// Typed view over a loaded table: iterates the records as R. Empty (and
// false) when the table is absent.
template <class R>
class TableRows {
 public:
  explicit TableRows(const TableArray* rows) : rows_(rows) {}

  explicit operator bool() const { return rows_ != nullptr; }
  std::size_t size() const { return rows_ ? rows_->size() : 0; }
  bool empty() const { return size() == 0; }
  const R& operator[](std::size_t i) const { return static_cast<const R&>(*(*rows_)[i]); }

  class iterator {
   public:
    using It = TableArray::const_iterator;
    explicit iterator(It it) : it_(it) {}
    const R& operator*() const { return static_cast<const R&>(**it_); }
    const R* operator->() const { return &**this; }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const iterator& o) const { return it_ == o.it_; }

   private:
    It it_;
  };

  iterator begin() const { return iterator(rows_ ? rows_->begin() : TableArray::const_iterator{}); }
  iterator end() const { return iterator(rows_ ? rows_->end() : TableArray::const_iterator{}); }

 private:
  const TableArray* rows_;
};

// The common shape of the four table managers: a lazily created singleton
// with the static shorthands GetDatas() and GetSingleData(key).
template <class R, class Self>
class TableManager : public TableBaseManager {
 public:
  bool Open() const override { return true; }
  const TableType& GetTableType() const override { return R::Type(); }

  static Self& instance() {
    static Self self;
    return self;
  }
  static TableRows<R> GetDatas() { return TableRows<R>(instance()._GetData()); }
  static const R* GetSingleData(int key) { return static_cast<const R*>(instance()._GetSingleData(key)); }

  // Drop the loaded records (tests; the game never reloads a table).
  static void Unload() {
    instance().array.reset();
    instance().mKeyItemMap.clear();
  }
};
