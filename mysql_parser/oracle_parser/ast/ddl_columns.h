// Column definitions and column options of the MySQL tree, in the MySQL
// column-list form and the three ALTER COLUMN forms of the Oracle-family and
// PostgreSQL-family targets.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_COLUMN_OPTION_TYPE_ENUM(ColumnOptionGeneratedAlways, ColumnOptionGeneratedByDefault,
                               ColumnOptionColumnFormat, ColumnOptionStorage, ColumnOptionCharset,
                               ColumnOptionGeneratedByDefaultOnNull)

struct AutoRandomOption {
  int64_t ShardBits = 0;
  int64_t RangeBits = 0;
};

// One option of a column definition.
class ColumnOption final : public common::ast::ColumnOptionShape<ColumnOption, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnOption);

  // Only Expr is walked; copies own the identity options and the reference.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&ColumnOption::Expr), Data(&ColumnOption::IdentityOptions),
                              Unwalked(Opt(&ColumnOption::Refer)));
  }
  // The MySQL form.
  Status Restore(RestoreCtx& ctx) override;
  // The PostgreSQL ALTER COLUMN action of NOT NULL, DEFAULT and NULL.
  Status RestorePG(RestoreCtx& ctx);
};

// One column definition.
class ColumnDef final : public common::ast::ColumnDefShape<ColumnDef, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnDef);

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
