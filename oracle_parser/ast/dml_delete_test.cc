#include "oracle_parser/ast/dml_delete.h"
