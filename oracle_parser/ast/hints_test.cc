#include "oracle_parser/ast/hints.h"
