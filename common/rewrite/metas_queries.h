// The catalogue query templates, as sent to the target once their schema
// placeholders (%s, with %% for a percent sign; current_schema for DM) are
// replaced by bind markers. Each row has twelve columns: table, column, data
// type, nullability, constraint type, default, ordinal position, NULL
// constraint, auto-increment flag, on-update flag, constraint name and the
// column's character length (NULL where the view gives none).
#pragma once

#include <string_view>

namespace quorin::common::rewrite {

// PostgreSQL-protocol targets.
// clang-format off
inline constexpr std::string_view kPostgresForm =
    "select\n\tc.table_name,\n\tc.column_name,\n\tc.data_type,\n\tc.is_nullable,\n\ttc.constraint_type,\n\tc.column_default,\n\tc.ordinal_position,\n\tcase\n\t\twhen c.is_nullable = 'NO' then 'YES'\n\t\telse 'NO'\n\tend as null_constraint,\n\tcase\n\t\twhen c.column_default like 'nextval(%%' then 'YES'\n\t\telse 'NO'\n\tend as auto_increment,\n\tcase\n\t\twhen c.column_default like '%%CURRENT_TIMESTAMP%%' then 'YES'\n\t\telse 'NO'\n\tend as on_update_current_timestamp,tc.CONSTRAINT_NAME,\n\tc.character_maximum_length\nfrom\n\tinformation_schema.columns c\nleft join information_schema.key_column_usage kcu on\n\tc.column_name = kcu.column_name\n\tand c.table_name = kcu.table_name\n\tand c.table_schema = kcu.table_schema\nleft join information_schema.table_constraints tc on\n\tkcu.constraint_name = tc.constraint_name\n\tand c.table_schema = tc.table_schema\n\tand c.table_name = tc.table_name\nwhere\n\tc.table_schema in (%s) order by c.TABLE_NAME,c.ordinal_position asc,tc.constraint_name";
// clang-format on

// BREVANE_MYSQL: the PostgreSQL form without tables named BIN$...
// clang-format off
inline constexpr std::string_view kPostgresFormWithoutRecycleBin =
    "select\n\tc.table_name,\n\tc.column_name,\n\tc.data_type,\n\tc.is_nullable,\n\ttc.constraint_type,\n\tc.column_default,\n\tc.ordinal_position,\n\tcase\n\t\twhen c.is_nullable = 'NO' then 'YES'\n\t\telse 'NO'\n\tend as null_constraint,\n\tcase\n\t\twhen c.column_default like 'nextval(%%' then 'YES'\n\t\telse 'NO'\n\tend as auto_increment,\n\tcase\n\t\twhen c.column_default like '%%CURRENT_TIMESTAMP%%' then 'YES'\n\t\telse 'NO'\n\tend as on_update_current_timestamp,tc.CONSTRAINT_NAME,\n\tc.character_maximum_length\nfrom\n\tinformation_schema.columns c\nleft join information_schema.key_column_usage kcu on\n\tc.column_name = kcu.column_name\n\tand c.table_name = kcu.table_name\n\tand c.table_schema = kcu.table_schema\nleft join information_schema.table_constraints tc on\n\tkcu.constraint_name = tc.constraint_name\n\tand c.table_schema = tc.table_schema\n\tand c.table_name = tc.table_name\nwhere\n\tc.table_schema in (%s)\n\tand c.table_name not like 'BIN$%%' order by c.TABLE_NAME,c.ordinal_position asc,tc.constraint_name";
// clang-format on

// MySQL-protocol targets; auto-increment from EXTRA. The key columns and the
// constraints are read in derived tables of their own, each filtered by the
// schema: the server then reads them from that one database and joins them
// to the columns by an index it builds. Joined to the columns view directly,
// both are read for every database and joined without an index, which takes
// seconds for a schema of a few thousand tables.
// clang-format off
inline constexpr std::string_view kMysqlForm =
    "select\n\tc.table_name,\n\tc.column_name,\n\tc.data_type,\n\tc.is_nullable,\n\ttc.constraint_type,\n\tc.column_default,\n\tc.ordinal_position,\n\tcase\n\t\twhen c.is_nullable = 'NO' then 'YES'\n\t\telse 'NO'\n\tend as null_constraint,\n\tcase\n\t\twhen c.EXTRA = 'auto_increment' then 'YES'\n\t\telse 'NO'\n\tend as auto_increment,\n\tcase\n\t\twhen c.column_default like '%%CURRENT_TIMESTAMP%%' then 'YES'\n\t\telse 'NO'\n\tend as on_update_current_timestamp,tc.CONSTRAINT_NAME,\n\tc.character_maximum_length\nfrom\n\tinformation_schema.columns c\nleft join (\n\tselect distinct table_name, column_name, constraint_name\n\tfrom information_schema.key_column_usage\n\twhere table_schema in (%s)) kcu on\n\tc.column_name = kcu.column_name\n\tand c.table_name = kcu.table_name\nleft join (\n\tselect distinct table_name, constraint_name, constraint_type\n\tfrom information_schema.table_constraints\n\twhere table_schema in (%s)) tc on\n\tkcu.constraint_name = tc.constraint_name\n\tand c.table_name = tc.table_name\nwhere\n\tc.table_schema in (%s) order by c.TABLE_NAME,c.ordinal_position asc,tc.constraint_name";
// clang-format on

// DM: upper-cased names, Oracle-style views, sequences and SYSDATE defaults.
// clang-format off
inline constexpr std::string_view kDmForm =
    "SELECT \n    UPPER(c.table_name), \n    UPPER(c.column_name), \n    c.data_type, \n    c.nullable AS is_nullable, \n   CASE \n    \tWHEN tc.constraint_type='P' THEN 'PRIMARY KEY' \n    \tWHEN  tc.constraint_type='U' THEN 'UNIQUE' \n    \tELSE tc.constraint_type\n    END AS  constraint_type, \n    c.data_default AS column_default, \n    c.column_id AS ordinal_position,\n    CASE \n        WHEN c.nullable = 'N' THEN 'YES'  \n        ELSE 'NO' \n    END AS null_constraint,\n    CASE \n        WHEN c.data_default LIKE 'SEQ%' THEN 'YES'  \n        ELSE 'NO' \n    END AS auto_increment_ext,\n    CASE \n        WHEN c.data_default LIKE '%SYSDATE%' THEN 'YES'  \n        ELSE 'NO' \n    END AS on_update_current_timestamp,\n    tc.constraint_name,\n    NULL AS character_maximum_length\nFROM \n    dba_tab_columns c\nLEFT JOIN \n    dba_cons_columns kcu \n    ON c.column_name = kcu.column_name \n    AND c.table_name = kcu.table_name \n    AND c.owner = kcu.owner\nLEFT JOIN \n    dba_constraints tc \n    ON kcu.constraint_name = tc.constraint_name \n    AND c.owner = tc.owner \n    AND c.table_name = tc.table_name\nWHERE \n    c.owner IN (current_schema) \nORDER BY \n    c.table_name, \n    c.column_id ASC, \n    tc.constraint_name";
// clang-format on

// GAUSSDB_MYSQL.
// clang-format off
inline constexpr std::string_view kGaussdbMysqlForm =
    "select\n    c.table_name as table_name,               -- 选择列所属的表名\n    c.column_name as column_name,             -- 选择列的名称\n    c.data_type as data_type,                 -- 选择列的数据类型\n    c.is_nullable as is_nullable,             -- 判断列是否允许为 NULL\n    tc.constraint_type as constraint_type,    -- 选择列的约束类型\n    case when lower(c.column_default) = 'auto_increment' then NULL \n        else c.column_default \n    end as column_default,                    -- 如果列的默认值是 'auto_increment'，则返回 NULL，否则返回列的默认值\n    c.ordinal_position as ordinal_position,   -- 选择列在表中的顺序位置\n    case\n        when c.is_nullable = 'NO' then 'YES'   -- 如果列不允许为 NULL，返回 'YES'\n        else 'NO'                              -- 否则返回 'NO'\n    end as null_constraint,\n    case\n        when lower(c.column_default) = 'auto_increment' then 'YES' -- 如果列默认值是 'auto_increment'，则返回 'YES'\n        else 'NO'                                                  -- 否则返回 'NO'\n    end as auto_increment,\n    'NO' as on_update_current_timestamp,     -- 保留列 'on_update_current_timestamp'，由于未实际使用，始终返回 'NO', 实际识别走的配置项quorin.on.update.currentimestamp.columns\n    tc.CONSTRAINT_NAME as CONSTRAINT_NAME,    -- 选择约束的名称\n    c.character_maximum_length as character_maximum_length  -- 选择字符类型列的长度\nfrom\n    information_schema.columns c             -- 从 information_schema.columns 表获取列信息\nleft join information_schema.key_column_usage kcu on\n    c.column_name = kcu.column_name\n    and c.table_name = kcu.table_name\n    and c.table_schema = kcu.table_schema    -- 左连接信息架构的 key_column_usage 表，用于获取列的键信息\nleft join information_schema.table_constraints tc on\n    case kcu.constraint_name when 'PRIMARY' then concat(kcu.table_name, '_pkey') \n    else kcu.constraint_name end = case tc.constraint_name when 'PRIMARY' then concat(tc.table_name, '_pkey') \n    else tc.constraint_name end\n    and c.table_schema = tc.table_schema\n    and c.table_name = tc.table_name        -- 左连接信息架构的 table_constraints 表，用于获取表约束信息\nwhere\n    c.table_schema in (%s)                   -- 在指定的 schema 列表中过滤表\norder by c.TABLE_NAME, c.ordinal_position asc, tc.constraint_name";
// clang-format on

// DM unique indexes that back no primary key.
// clang-format off
inline constexpr std::string_view kDmIndexForm =
    "SELECT\n\ti.TABLE_NAME,\n\ti.INDEX_NAME,\n\tc.COLUMN_NAME,\n\tc.COLUMN_POSITION,\n\ti.INDEX_TYPE\nFROM\n\tALL_INDEXES i\nJOIN\n    ALL_IND_COLUMNS c ON\n\ti.INDEX_NAME = c.INDEX_NAME\n\tAND i.TABLE_OWNER = c.TABLE_OWNER\n\tAND i.TABLE_NAME = c.TABLE_NAME\nWHERE\n\ti.TABLE_OWNER = %s\n\tAND i.UNIQUENESS = 'UNIQUE'\n\tAND NOT EXISTS (\n\tSELECT\n\t\t1\n\tFROM\n\t\tALL_CONSTRAINTS pk\n\tWHERE\n\t\tpk.CONSTRAINT_NAME = i.INDEX_NAME\n\t\tAND pk.CONSTRAINT_TYPE = 'P'\n\t\tAND pk.OWNER = i.TABLE_OWNER\n\t\tAND pk.TABLE_NAME = i.TABLE_NAME\n    )\n\tAND i.INDEX_TYPE NOT IN ('BITMAP', 'FUNCTION-BASED')\nORDER BY\n\ti.TABLE_NAME,\n\ti.INDEX_NAME,\n\tc.COLUMN_POSITION;";
// clang-format on

}  // namespace quorin::common::rewrite
