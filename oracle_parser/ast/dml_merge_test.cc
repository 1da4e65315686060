#include "oracle_parser/ast/dml_merge.h"
