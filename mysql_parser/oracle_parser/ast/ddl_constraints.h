// Key parts, foreign-key references, index options and table constraints of
// the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_DDL_SHAPE_TYPES(struct, int64_t)

// One column or expression of a key, index or reference column list; the
// ON DELETE and ON UPDATE actions of a foreign key (0 is no clause, an
// action outside 0-5 is not supported).
QUORIN_DDL_KEY_PART_NODES(DdlShapeTypes)

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...]; an absent
// OnDelete or OnUpdate fails through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReferenceDef, ReferenceDef, DdlShapeTypes)

QUORIN_INDEX_VISIBILITY_ENUM()

QUORIN_CONSTRAINT_DISBILITY_ENUM()

// The options after a key or constraint column list.
// An index type other than BTREE or HASH is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexOption, IndexOption, DdlShapeTypes)

QUORIN_CONSTRAINT_TYPE_ENUM()

// A table constraint or key.
// A kind outside 0-9 is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(Constraint, Constraint, DdlShapeTypes)

}  // namespace quorin::mysql_parser::oracle_parser::ast
