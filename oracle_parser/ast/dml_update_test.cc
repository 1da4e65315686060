#include "oracle_parser/ast/dml_update.h"
