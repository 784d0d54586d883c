/*
 * Builds SQL text for MemoSchema::kTable. select returns plain query text, while insert and
 * updateById return a Statement whose text holds one ? per non-null Row value, with those values
 * pushed into params in the same order. A null value is written into the text as NULL and takes no
 * parameter, so placeholders and params.size() always match.
 */
#include "sql_forms.h"

#include "schema.h"

namespace velmor::sql {

std::string select(const std::vector<std::string>& columns, const std::string& where, int limit) {
  std::string s = "SELECT ";
  if (columns.empty()) {
    s += "* ";
  } else {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) s += ", ";
      s += columns[i];
    }
    s += ' ';
  }
  s += "FROM ";
  s += MemoSchema::kTable;
  if (!where.empty()) s += " WHERE " + where;
  // A limit of zero or less adds no LIMIT clause.
  if (limit > 0) s += " LIMIT " + std::to_string(limit);
  return s;
}

Statement insert(const Row& row) {
  Statement st;
  std::string names;
  std::string marks;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) {
      names += ", ";
      marks += ", ";
    }
    names += row.nameAt(i);
    if (isNull(row.at(i))) {
      marks += "NULL";
    } else {
      marks += '?';
      st.params.push_back(row.at(i));
    }
  }
  st.text = std::string("INSERT INTO ") + MemoSchema::kTable + " (" + names + ") VALUES (" + marks + ")";
  return st;
}

Statement updateById(const Row& values, const std::string& id) {
  Statement st;
  st.text = std::string("UPDATE ") + MemoSchema::kTable + " SET ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) st.text += ", ";
    st.text += values.nameAt(i);
    if (isNull(values.at(i))) {
      st.text += " = NULL";
    } else {
      st.text += " = ?";
      st.params.push_back(values.at(i));
    }
  }
  // The id's placeholder comes after every SET placeholder, so the id is pushed last to keep
  // params in text order.
  st.text += " WHERE id = ?";
  st.params.emplace_back(id);
  return st;
}

}  // namespace velmor::sql
