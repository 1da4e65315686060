// Value helpers for the PL/SQL grammar's actions.
#pragma once

#include <string_view>

#include "common/ast/list.h"
#include "common/cistr.h"
#include "oracle_parser/plsql/parser/sym_type.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"

namespace quorin::oracle_parser::plsql::parser {

namespace tree = plpgsqltree;

using StmtList = common::ast::List<tree::Statement*>;
using ExceptionList = common::ast::List<tree::Exception*>;
using ConditionList = common::ast::List<tree::Condition>;
using ArgList = common::ast::List<tree::ParameterValue>;
using ElseIfList = common::ast::List<tree::ElseIf*>;
using CaseWhenList = common::ast::List<tree::CaseWhen*>;
using NameList = common::ast::List<tree::Name>;
using ParamList = common::ast::List<tree::ParameterDeclaration>;
using DmlEventList = common::ast::List<tree::DmlEvent*>;
using ColumnList = common::ast::List<std::string_view>;
using PackageItemList = common::ast::List<tree::PackageItem*>;

// A routine of a package: declared (no body) or defined.
inline tree::CreateFunctionStmt* MakeRoutine(common::Arena& arena, std::string_view name,
                                             const ParamList* params, std::string_view returnType,
                                             tree::Block* body, bool isProcedure) {
  // The node comes from the arena and shares its lifetime, so callers keep the plain pointer and
  // must not delete it.
  auto* f = arena.New<tree::CreateFunctionStmt>();
  f->FuncName = tree::Name{name};
  // Null means that no parameter list was given: FuncArgs then keeps what the new node started
  // with.
  if (params != nullptr) f->FuncArgs = tree::OptList<tree::ParameterDeclaration>::Of(*params);
  f->ReturnType = returnType;
  f->BlockStmt = body;
  f->IsProcedure = isProcedure;
  // Set for declarations and definitions alike; BlockStmt is what tells those two apart.
  f->InPackage = true;
  return f;
}

inline tree::DmlEvent* MakeDmlEvent(common::Arena& arena, std::string_view type,
                                    const ColumnList* columns) {
  auto* e = arena.New<tree::DmlEvent>();
  e->DmlType = type;
  // Same convention as the parameters of MakeRoutine: null columns leave the node's list
  // untouched.
  if (columns != nullptr) e->ColumnList = tree::OptList<std::string_view>::Of(*columns);
  return e;
}

inline tree::TriggerReference* MakeReference(common::Arena& arena, std::string_view oldName,
                                             std::string_view newName) {
  auto* r = arena.New<tree::TriggerReference>();
  r->RenameOld = oldName;
  r->RenameNew = newName;
  return r;
}

inline tree::Statement* StmtOf(const plpgsqlSymType& v) {
  // ValueAs gives a pointer to the value held in v, or null when v holds another type. The value
  // is itself a pointer here, so a missing value and a held null both come back as null.
  auto* s = ValueAs<tree::Statement*>(v);
  return s != nullptr ? *s : nullptr;
}
inline StmtList StatementsOf(const plpgsqlSymType& v) {
  // The list is returned by value, but its elements are pointers, so the statements are shared
  // with v. A missing list becomes an empty one, which callers can walk without a check.
  auto* l = ValueAs<StmtList>(v);
  return l != nullptr ? *l : StmtList{};
}
inline bool BoolOf(const plpgsqlSymType& v) {
  auto* b = ValueAs<bool>(v);
  // False stands for a held false and for no bool at all, so the caller cannot tell these apart.
  return b != nullptr && *b;
}
inline common::types::FieldType* TypeOf(const plpgsqlSymType& v) {
  auto* t = ValueAs<common::types::FieldType*>(v);
  return t != nullptr ? *t : nullptr;
}
inline common::ast::ExprNode* ExprOf(const plpgsqlSymType& v) {
  auto* e = ValueAs<common::ast::ExprNode*>(v);
  return e != nullptr ? *e : nullptr;
}

// Whether two names as the scanner gives them (a bare one in lower case, a
// quoted one without its quotes) are the same in any letter case.
inline bool SameName(std::string_view a, std::string_view b) {
  // Both sides are lowered, so a quoted MyProc equals a bare myproc. Two quoted names that differ
  // only in case also count as the same.
  return common::ToLower(a) == common::ToLower(b);
}

}  // namespace quorin::oracle_parser::plsql::parser
