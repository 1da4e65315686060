// Column definitions and column options of the MySQL tree, in the MySQL
// column-list form and the three ALTER COLUMN forms of the Oracle-family and
// PostgreSQL-family targets.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::mysql_parser::oracle_parser::ast {

enum ColumnOptionType : int64_t {
  ColumnOptionNoOption = 0,
  ColumnOptionPrimaryKey,
  ColumnOptionNotNull,
  ColumnOptionAutoIncrement,
  ColumnOptionDefaultValue,
  ColumnOptionUniqKey,
  ColumnOptionNull,
  ColumnOptionOnUpdate,
  ColumnOptionGeneratedAlways,
  ColumnOptionComment,
  ColumnOptionGeneratedByDefault,
  ColumnOptionReference,
  ColumnOptionCollate,
  ColumnOptionCheck,
  ColumnOptionColumnFormat,
  ColumnOptionStorage,
  ColumnOptionCharset,
  ColumnOptionGeneratedByDefaultOnNull,
};

struct AutoRandomOption {
  int64_t ShardBits = 0;
  int64_t RangeBits = 0;
};

// One option of a column definition.
class ColumnOption final : public NodeImpl<ColumnOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnOption);
  ColumnOptionType Tp = ColumnOptionNoOption;
  // Default, ON UPDATE value, comment or check condition; always set for
  // kinds 4, 7, 9 and 13.
  ExprNode* Expr = nullptr;
  List<SequenceOption*> IdentityOptions;
  ReferenceDef* Refer = nullptr;  // always set for kind 11
  // Collation name, COLUMN_FORMAT or STORAGE value.
  std::string_view StrValue;
  AutoRandomOption AutoRandOpt;  // not printed
  bool Enforced = false;         // not printed
  // Inline constraint name, printed by the column definition.
  std::string_view ConstraintName;
  common::model::PrimaryKeyType PrimaryKeyTp = common::model::PrimaryKeyTypeDefault;

  // Only Expr is walked; copies own the identity options and the reference.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ColumnOption::Expr), Data(&ColumnOption::IdentityOptions),
                      Unwalked(Opt(&ColumnOption::Refer)));
  }
  // The MySQL form.
  Status Restore(RestoreCtx& ctx) override;
  // The PostgreSQL ALTER COLUMN action of NOT NULL, DEFAULT and NULL.
  Status RestorePG(RestoreCtx& ctx);
};

// One column definition.
class ColumnDef final : public NodeImpl<ColumnDef> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnDef);
  ColumnName* Name = nullptr;              // always set
  common::types::FieldType* Tp = nullptr;  // absent when only options change
  List<ColumnOption*> Options;
  // The table of an ALTER TABLE column; printed by the GaussDB-Oracle and
  // Oracle forms only.
  ast::TableName* TableName = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ColumnDef::Name), Each(&ColumnDef::Options),
                      Unwalked(Opt(&ColumnDef::TableName)));
  }
  // The column as in a MySQL column list.
  Status Restore(RestoreCtx& ctx) override;
  // PostgreSQL ALTER COLUMN actions joined by ",".
  Status RestorePG(RestoreCtx& ctx);
  // GaussDB-Oracle ALTER COLUMN actions, each later one in an ALTER TABLE
  // statement of its own.
  Status RestoreGaussDBOracle(RestoreCtx& ctx);
  // The Oracle MODIFY form.
  Status RestoreOracle(RestoreCtx& ctx);
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
