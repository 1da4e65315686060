#include "oracle_parser/ast/dml_insert.h"
