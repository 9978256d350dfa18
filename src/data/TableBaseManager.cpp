/*
 * Turns tab-separated text resources into typed records and looks them up by key. TableParser
 * finds the resource, matches the names on the second line to the members of a TableType, and
 * fills one new record per later line through the members' setters. TableBaseManager loads on
 * first use while Open() allows it, keeps the records in array, and maps each Key() to a position
 * there. The map holds positions into array, so the two have to be rebuilt together.
 */
#include "data/TableBaseManager.h"

#include <charconv>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Lines at every "\n" and "\r", empty ones dropped.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The loop runs one step past the end so that a last line without a line break is kept too. For
  // "a\r\n\r\nb" the result is "a" and "b".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      if (i > start) lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

// Cells at every tab, empty cells kept.
std::vector<std::string_view> SplitCells(std::string_view line) {
  // A line with n tabs gives n + 1 cells, which keeps cell positions in step with the column
  // positions. The views point into the text passed in, which must outlive them.
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

const char* TypeName(TableMemberType type) { return type == TableMemberType::Int32 ? "Int32" : "String"; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<int> TableParser::ToInt(std::string_view cell) {
  // Decimal, with an optional sign and surrounding blanks, as table
  // authors type it.
  while (!cell.empty() && IsSpace(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && IsSpace(cell.back())) cell.remove_suffix(1);
  if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
  if (cell.empty()) return std::nullopt;
  int value = 0;
  const char* first = cell.data();
  const char* last = cell.data() + cell.size();
  auto [ptr, ec] = std::from_chars(first, last, value, 10);
  // The number must fill the whole cell: "12a" stops early at ptr and "2147483648" sets ec, and
  // both give nullopt.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

std::string TableParser::ToStringCell(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    text.push_back(cell[i]);
    // A doubled quote is stored once by skipping its second half. The cell "say ""hi""" in outer
    // quotes first becomes "say "hi"" and then loses the outer pair below, leaving say "hi".
    if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
  }
  if (text.size() > 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

std::optional<TableArray> TableParser::ProcessTable(const TableType& type, std::string_view tableName) {
  if (tableName.empty()) {
    engine::Log::Error("表名有问题");
    return std::nullopt;
  }
  // Tables are text resources "cfg/<name>.txt" (the bare name is accepted
  // too). A missing table is reported by nobody: the feature that wanted
  // it does without.
  std::string path = "cfg/" + std::string(tableName) + ".txt";
  if (!engine::Resources::FindQuiet(path)) {
    path = "cfg/" + std::string(tableName);
    if (!engine::Resources::FindQuiet(path)) return std::nullopt;
  }
  std::optional<std::string> text = engine::Resources::ReadText(path);
  if (!text) return std::nullopt;
  return ParseText(type, tableName, *text);
}

std::optional<TableArray> TableParser::ParseText(const TableType& type, std::string_view tableName,
                                                 std::string_view text) {
  if (tableName.empty()) {
    engine::Log::Error("表名有问题");
    return std::nullopt;
  }
  const std::vector<std::string_view> lines = SplitLines(text);
  // Two header lines and at least one record are required. The first line is only counted; the
  // names that matter are on the second.
  if (lines.size() <= 2) {
    engine::Log::Error("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + std::string(tableName));
    return std::nullopt;
  }

  struct Column {
    std::size_t index;
    const TableMember* member;
  };
  std::vector<Column> columns;
  std::size_t position = 0;
  for (std::string_view name : SplitCells(lines[1])) {
    if (name.empty()) continue;
    for (const TableMember& m : type.members) {
      // Matching is exact and case-sensitive, and the first member with the name takes the column.
      if (m.name == name) {
        columns.push_back({position, &m});
        break;
      }
    }
    // A name that matches no member still takes up a position. With Id, Note, Num and no member
    // Note, Num is still read from cell 2.
    ++position;
  }

  TableArray records;
  records.reserve(lines.size() - 2);
  for (std::size_t idx = 2; idx < lines.size(); ++idx) {
    std::unique_ptr<TableBase> record = type.create();
    const std::vector<std::string_view> cells = SplitCells(lines[idx]);
    for (const Column& col : columns) {
      // Rows may be shorter than the header. A missing or empty cell leaves the member as create()
      // made it and is not an error.
      if (col.index >= cells.size() || cells[col.index].empty()) continue;
      const std::string_view cell = cells[col.index];
      if (col.member->type == TableMemberType::Int32) {
        std::optional<int> v = ToInt(cell);
        if (!v) {
          engine::Log::Error("表数据错误: Row=" + std::to_string(idx + 1) + " Column=" + std::to_string(col.index + 1) +
                             " Name=" + col.member->name + " Want=" + TypeName(col.member->type) +
                             " Get=" + std::string(cell));
          // One bad number costs only its own member; the rest of the row is still read and the
          // record is kept.
          continue;
        }
        col.member->setInt(*record, *v);
      } else {
        col.member->setString(*record, ToStringCell(cell));
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

const TableArray* TableBaseManager::_GetData() {
  if (!Open()) return nullptr;
  // A loaded table is not read again. A failed load leaves array empty, so the next call tries
  // once more.
  if (array) return &*array;
  array = TableParser::ProcessTable(GetTableType(), GetTableName());
  // Runs after a failed load as well, which leaves the map empty instead of holding old positions.
  SetDataMap();
  return array ? &*array : nullptr;
}

void TableBaseManager::SetDataMap() {
  mKeyItemMap.clear();
  if (!array) return;
  mKeyItemMap.reserve(array->size());
  // When two records share a key, the later one wins the lookup, though both stay in array.
  for (std::size_t i = 0; i < array->size(); ++i) mKeyItemMap[(*array)[i]->Key()] = i;
}

const TableBase* TableBaseManager::_GetSingleData(int key) {
  if (!Open()) return nullptr;
  // The lookup can be the first use of the table, so it triggers the load itself. The pointer
  // returned belongs to array and is valid only as long as that record is kept.
  if (!array) _GetData();
  if (!array) return nullptr;
  auto it = mKeyItemMap.find(key);
  return it == mKeyItemMap.end() ? nullptr : (*array)[it->second].get();
}
