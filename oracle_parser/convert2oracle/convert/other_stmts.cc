// Views, sequences, synonyms and session statements.
#include <string>

#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_interface.h"
#include "common/textutil/utf8.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/other_stmts.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;

namespace {}  // namespace

Result<ast::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v, ast::CreateViewStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::CreateViewStmt>();
  out->OrReplace = in->OrReplace;
  QUORIN_TRY(out->ViewName, ConvTableName(v, in->ViewName));
  out->Cols = in->Cols;
  if (auto* s = core::dyn_cast<ast::SetOprStmt>(in->Select)) {
    QUORIN_TRY(auto q, ConvSetOprStmt(v, s));
    out->Select = static_cast<core::StmtNode*>(q);
  } else if (auto* s = core::dyn_cast<ast::SelectStmt>(in->Select)) {
    QUORIN_TRY(out->Select, ConvSelectStmt(v, s));
  } else {
    return fail<ast::CreateViewStmt>(
        NotSupport(std::string("CreateViewStmt ").append(TypeNameOf(in->Select))));
  }
  out->SubQueryRestriction = in->SubQueryRestriction;
  return out;
}

Result<ast::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v, ast::SequenceOption* in) {
  if (in == nullptr) return nullptr;
  const bool known = (in->Tp >= ast::SequenceOptionNone && in->Tp <= ast::SequenceNoOrder) ||
                     in->Tp == ast::SequenceDmIdentityStartWith ||
                     in->Tp == ast::SequenceDmIdentityIncrementBy;
  if (!known) {
    return fail<ast::SequenceOption>(
        NotSupport("序列选项非法，建议：检查 START、INCREMENT、CACHE 等参数是否符合目标库限制"));
  }
  auto* out = v.A().New<ast::SequenceOption>();
  out->Tp = in->Tp;
  out->IntValue = in->IntValue;
  return out;
}

Result<core::List<ast::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<ast::SequenceOption*>& in) {
  core::List<ast::SequenceOption*> out;
  if (v.Target().SequenceOptionsAsStartIncrement) {
    // DM identities print as (start, increment).
    auto* start = v.A().New<ast::SequenceOption>();
    start->Tp = ast::SequenceDmIdentityStartWith;
    start->IntValue = 1;
    auto* step = v.A().New<ast::SequenceOption>();
    step->Tp = ast::SequenceDmIdentityIncrementBy;
    step->IntValue = 1;
    bool seen = false;
    for (ast::SequenceOption* o : in) {
      if (o == nullptr) continue;
      if (o->Tp == ast::SequenceStartWith) {
        start->IntValue = o->IntValue;
        seen = true;
      } else if (o->Tp == ast::SequenceOptionIncrementBy) {
        step->IntValue = o->IntValue;
        seen = true;
      }
    }
    if (seen) {
      out.push_back(v.A(), start);
      out.push_back(v.A(), step);
    }
    return out;
  }
  for (ast::SequenceOption* o : in) {
    if (o == nullptr) continue;
    if (v.Target().SequenceAllOptions) {
      // Oracle 19c takes every option the grammar reads.
      auto* c = v.A().New<ast::SequenceOption>();
      c->Tp = o->Tp;
      c->IntValue = o->IntValue;
      out.push_back(v.A(), c);
      continue;
    }
    switch (o->Tp) {
      case ast::SequenceNoCache:
      case ast::SequenceOrder:
      case ast::SequenceNoOrder:
        if (!v.Target().SequenceCacheAndOrder) continue;
        break;
      case ast::SequenceKeep:
      case ast::SequenceNoKeep:
      case ast::SequenceScaleExtend:
      case ast::SequenceScaleNoExtend:
      case ast::SequenceNoScale:
      case ast::SequenceSession:
      case ast::SequenceGlobal:
        continue;
      default:
        break;
    }
    QUORIN_TRY(auto c, ConvSequenceOption(v, o));
    out.push_back(v.A(), c);
  }
  return out;
}

Result<ast::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                        ast::CreateSequenceStmt* in) {
  if (in == nullptr) return nullptr;
  QUORIN_TRY(auto name, ConvTableName(v, in->Name));
  auto opts = ConvSequenceOptions(v, in->SeqOptions);
  if (!opts) return fail<ast::CreateSequenceStmt>(opts.error());
  auto* out = v.A().New<ast::CreateSequenceStmt>();
  out->Name = name;
  out->SeqOptions = *opts;
  return out;
}

ast::ObjectName* ConvObjectName(FuncConverterVisitor& v, ast::ObjectName* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::ObjectName>();
  out->Schema = in->Schema;
  out->Name = in->Name;
  return out;
}

ast::CreateSynonymStmt* ConvCreateSynonymStmt(FuncConverterVisitor& v, ast::CreateSynonymStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::CreateSynonymStmt>();
  out->OrReplace = in->OrReplace;
  // Every handler set drops EDITIONABLE, NONEDITIONABLE and SHARING and
  // prints the statement.
  v.ConvertCtx.ReturnSourceSql = false;
  out->EditionableOpt = ast::EditionNone;
  out->SharingOpt = ast::SharingEmpty;
  out->IsPublic = in->IsPublic;
  out->SynonymName = ConvObjectName(v, in->SynonymName);
  out->ObjectName = ConvObjectName(v, in->ObjectName);
  return out;
}

ast::DropSynonymStmt* ConvDropSynonymStmt(FuncConverterVisitor& v, ast::DropSynonymStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DropSynonymStmt>();
  out->IsPublic = in->IsPublic;
  out->SynonymName = ConvObjectName(v, in->SynonymName);
  if (v.Target().DropSynonymKeepsForce) {
    out->IsForce = in->IsForce;
  } else {
    v.ConvertCtx.ReturnSourceSql = false;
    out->IsForce = false;
  }
  return out;
}

Result<ast::UseStmt*> ConvUseStmt(FuncConverterVisitor& v, ast::UseStmt* in) {
  if (in == nullptr) return nullptr;
  common::rewrite::SetMetasSchema(in->DBName, v.DbTxHandler);
  return in;
}

Result<core::Node*> ConvSetStmt(FuncConverterVisitor& v, ast::SetStmt* in) {
  if (in != nullptr && v.Target().ForeignKeyChecksAsReplaceSql && in->Variables.size() == 1 &&
      in->Variables[0] != nullptr &&
      common::textutil::EqualFoldASCII(in->Variables[0]->Name, "FOREIGN_KEY_CHECKS")) {
    v.ConvertCtx.UseGlobalReplaceSql = true;
  }
  return std::unexpected(common::errors::New("Unsupported set statement"));
}

Result<ast::SqlPlusStatement*> ConvSqlPlusStatement(FuncConverterVisitor& v,
                                                    ast::SqlPlusStatement* in) {
  if (in == nullptr) return nullptr;
  v.ConvertCtx.ReturnSourceSql = false;
  if (!v.Target().SqlPlusCommandsConverted) {
    return fail<ast::SqlPlusStatement>(NotSupport(
        "SQLPLUS 命令暂不支持，建议：在迁移脚本中移除 SQL*Plus 专用指令或换用 DBMS_SQL 等方案"));
  }
  auto* out = v.A().New<ast::SqlPlusStatement>();
  out->SqlPlusType =
      in->SqlPlusType == ast::SqlPlusTypeSpool ? ast::SqlPlusTypeTee : in->SqlPlusType;
  out->OnOff = in->OnOff;
  out->SpoolFileName = in->SpoolFileName;
  out->SpoolFileSuffix = in->SpoolFileSuffix;
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
