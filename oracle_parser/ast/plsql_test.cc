#include "oracle_parser/ast/plsql.h"
