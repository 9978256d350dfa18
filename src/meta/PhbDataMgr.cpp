/*
 * Keeps the identifiers in their given order and the groups in a map, where a repeated identifier
 * still has one group.
 */
#include "meta/PhbDataMgr.h"

PhbDataMgr::PhbDataMgr(const std::vector<std::string>& ids) : ids_(ids) {
  for (const std::string& id : ids) groups_.emplace(id, PhbDataGroup(id));
}

const PhbDataGroup* PhbDataMgr::Find(const std::string& id) const {
  auto it = groups_.find(id);
  return it == groups_.end() ? nullptr : &it->second;
}
