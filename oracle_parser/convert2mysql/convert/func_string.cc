// String function handlers: CHR, LPAD, RPAD, SUBSTR, SUBSTRB, TO_CLOB,
// INSTR, LTRIM, RTRIM, CONCAT, REPLACE, LENGTH, LENGTHB and ||.
#include <array>
#include <string>

#include "common/ast/chain_stack.h"
#include "common/ast/trees.h"
#include "common/dbbase/type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/func.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace db = common::dbbase;

namespace {

constexpr std::string_view kStrTwoOrThree =
    "个或者3个,建议：请检查当前操作中传入的参数数量，确保符合 2 个或 3 个参数的要求.";

// LPAD and RPAD: two arguments pad with blanks; an empty or NULL pad gives
// NULL, as in Oracle.
Result<core::ExprNode*> padHandler(FuncConverterVisitor& v, core::ExprNode* e,
                                   std::string_view name, std::string_view countSuffix) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(
      CheckArgCount(in, 2, 3, ArgState::Params, std::string(countSuffix).append(kStrTwoOrThree)));
  Arena& a = v.A();
  if (in->Args.size() == 2) {
    in->Args.push_back(a, NewTextLit(v, " "));
    QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
    out->Args[1] = WholeNumber(v, out->Args[1]);
    return out;
  }
  QUORIN_TRY(core::ExprNode * out, family::to_mysql::PadOrNull(v, in, name));
  // if(pad IS NULL OR ..., name(s, n, NULL), name(s, n, pad)): both calls
  // read n whole.
  if (auto* cond = core::dyn_cast<mysql_out::FuncCallExpr>(out)) {
    for (core::ExprNode* branch : cond->Args) {
      auto* call = core::dyn_cast<mysql_out::FuncCallExpr>(branch);
      if (call != nullptr && call->Args.size() == 3) call->Args[1] = WholeNumber(v, call->Args[1]);
    }
  }
  return out;
}

Result<core::ExprNode*> MysqlLpadCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return padHandler(v, e, "lpad", " 的参数数量应该是2");
}

Result<core::ExprNode*> MysqlRpadCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return padHandler(v, e, "rpad", " 的参数的数量应该是2");
}

Result<core::ExprNode*> MysqlSubstrCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 2, 3, ArgState::Params,
                            std::string(" 的参数数量应该是2").append(kStrTwoOrThree)));
  Arena& a = v.A();
  // Oracle cuts the fraction of a position or length off; 0 is 1.
  QUORIN_TRY(core::ExprNode * p, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * p2, ConvExprNode(v, in->Args[1]));
  auto* from = NewMyIf(a, NewMyBinary(a, mysql_op::EQ, WholeNumber(v, p), NewIntLit(v, 0)),
                       NewIntLit(v, 1), WholeNumber(v, p2));
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  auto* out = NewMyCall(a, "substr");
  out->Args.push_back(a, s);
  out->Args.push_back(a, from);
  if (in->Args.size() == 3) {
    QUORIN_TRY(core::ExprNode * l, ConvExprNode(v, in->Args[2]));
    out->Args.push_back(a, WholeNumber(v, l));
  } else {
    out->Args.push_back(a, NewMyLength(a, s));
  }
  return out;
}

Result<core::ExprNode*> MysqlToClobHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 1, 1, ArgState::Params,
      " 的参数数量应该是1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数."));
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return NewMyCast(v.A(), x, db::TypeString, -1, -1);
}

Result<core::ExprNode*> MysqlInstrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是 2,建议：请检查当前操作中传入的参数数量，确保只提供 2 个参数"));
  Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * t, ConvExprNode(v, in->Args[1]));
  // An empty text is NULL: nullif reads the argument once, so a marker stays
  // one. The text sought matches with letter case counting: in the binary
  // collation where the target row has one, else as BINARY, which counts
  // the position in bytes.
  core::ExprNode* found = CaseExactText(v, t, true);
  if (found == t) {
    auto* needle = NewMyCall(a, "nullif");
    needle->Args.push_back(a,
                           NewMyCast(a, t, db::TypeString, -1, -1, mysql_out::CastBinaryOperator));
    needle->Args.push_back(a, NewTextLit(v, ""));
    found = needle;
  }
  auto* out = NewMyCall(a, "instr");
  out->Args.push_back(a, s);
  out->Args.push_back(a, found);
  return out;
}

Result<core::ExprNode*> trimHandler(FuncConverterVisitor& v, core::ExprNode* e,
                                    std::string_view name) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 1, 2, ArgState::Params,
                            " 的参数数量应该是 1 或者 2,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 1 个或 2 "
                            "个参数的要求."));
  auto* out = NewSupportCall(v, name, mysql_out::FuncCallExprTypeKeyword);
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 0, 2, [&] { return NewTextLit(v, " "); }));
  return out;
}

Result<core::ExprNode*> MysqlLtrimHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return trimHandler(v, e, "quorin_ltrim");
}

Result<core::ExprNode*> MysqlRtrimHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return trimHandler(v, e, "quorin_rtrim");
}

Result<core::ExprNode*> MysqlBinaryOperationPipesHandler(FuncConverterVisitor& v,
                                                         core::ExprNode* e);

// CONCAT(a, b) is a || b: a NULL argument reads as the empty string.
Result<core::ExprNode*> MysqlConcatCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是 2, 建议：请检查当前操作中传入的参数数量，确保只提供 2 个参数."));
  auto* pipes = v.A().New<oracle::BinaryOperationExpr>();
  pipes->Op = oracle_parser::opcode::Pipes;
  pipes->L = in->Args[0];
  pipes->R = in->Args[1];
  return MysqlBinaryOperationPipesHandler(v, pipes);
}

// REPLACE(s, a, b): a NULL or missing b removes a, a NULL a leaves s, as in
// Oracle.
Result<core::ExprNode*> MysqlReplaceCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 2, 3, ArgState::Params,
                            " 的参数数量应该是 2 or 3,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 2 个或 3 "
                            "个参数的要求."));
  Arena& a = v.A();
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  if (in->Args.size() == 2) out->Args.push_back(a, NewTextLit(v, ""));
  for (std::size_t i = 1; i < out->Args.size(); ++i) {
    core::ExprNode*& arg = out->Args[i];
    auto* lit = core::dyn_cast<common::valueop::ValueExpr>(arg);
    if (lit != nullptr && lit->datum.Kind() == common::valueop::KindNull) {
      arg = NewTextLit(v, "");
    } else if (lit == nullptr) {
      auto* ifnull = NewMyCall(a, "ifnull");
      ifnull->Args.push_back(a, arg);
      ifnull->Args.push_back(a, NewTextLit(v, ""));
      arg = ifnull;
    }
  }
  return out;
}

constexpr std::string_view kStrOneArg =
    " 的参数数量应该是 1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数.";

// The copy of a one-argument call under another name.
Result<core::ExprNode*> renamedOneArg(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                      std::string_view name, std::string_view suffix) {
  QUORIN_PASS(CheckArgCount(in, 1, 1, ArgState::NotSupported, suffix));
  return RenamedCopy(v, in, name);
}

Result<core::ExprNode*> MysqlChrCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return renamedOneArg(
      v, in, "char", " 的参数应该是1,建议：请检查当前操作中传入的参数数量，确保至少提供 1 个参数.");
}

Result<core::ExprNode*> MysqlLengthHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) {
    auto* col = core::dyn_cast<core::ColumnNameExpr>(e);
    if (col == nullptr) return nullptr;
    QUORIN_TRY(core::ColumnNameExpr * out, ConvColumnNameExpr(v, col));
    return out;
  }
  return renamedOneArg(v, in, "char_length", kStrOneArg);
}

Result<core::ExprNode*> MysqlLengthBHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return renamedOneArg(v, in, "length", kStrOneArg);
}

bool isPipes(core::ExprNode* e) {
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  return b != nullptr && b->Op == oracle_parser::opcode::Pipes;
}

// One operand of a || b ...: a NULL operand reads as the empty string, as in
// Oracle.
Result<core::ExprNode*> pipesOperand(FuncConverterVisitor& v, core::ExprNode* x,
                                     core::ExprNode* empty) {
  QUORIN_TRY(core::ExprNode * out, ConvExprNode(v, x));
  if (isPipes(x)) return out;
  QUORIN_TRY(core::ExprNode * binary, BinaryFloatingText(v, x, out));
  if (binary != nullptr) {
    out = binary;
  } else if (WritesNumberText(v, x)) {
    out = NumberAsText(v, out);
  }
  Arena& a = v.A();
  auto* ifnull = NewMyCall(a, "ifnull");
  ifnull->Args.push_back(a, out);
  ifnull->Args.push_back(a, empty);
  return ifnull;
}

// a || b || c as one concat(a, b, c), or as a || b || c on a target without
// concat(); the left-deep chain's operands convert in a loop from its
// innermost link.
Result<core::ExprNode*> MysqlBinaryOperationPipesHandler(FuncConverterVisitor& v,
                                                         core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  core::ChainStack<oracle::BinaryOperationExpr*> links;
  links.push_back(in);
  for (auto* l = core::dyn_cast<oracle::BinaryOperationExpr>(in->L); isPipes(l);
       l = core::dyn_cast<oracle::BinaryOperationExpr>(l->L)) {
    links.push_back(l);
  }
  core::ExprNode* empty = NewTextLit(v, "");
  QUORIN_TRY(core::ExprNode * first, pipesOperand(v, links.back()->L, empty));
  if (v.Target().NoConcatFunction) {
    core::ExprNode* acc = first;
    for (std::size_t i = links.size(); i-- > 0;) {
      QUORIN_TRY(core::ExprNode * r, pipesOperand(v, links[i]->R, empty));
      auto* link = a.New<mysql_out::BinaryOperationExpr>();
      link->Op = static_cast<mysql_op::Op>(oracle_parser::opcode::Pipes);
      link->L = acc;
      link->R = r;
      acc = link;
    }
    return acc;
  }
  auto* out = NewMyCall(a, "concat");
  out->Args.reserve(a, static_cast<uint32_t>(links.size() + 1));
  out->Args.push_back(a, first);
  for (std::size_t i = links.size(); i-- > 0;) {
    QUORIN_TRY(core::ExprNode * r, pipesOperand(v, links[i]->R, empty));
    out->Args.push_back(a, r);
  }
  return out;
}

constexpr std::array<FuncRow, 14> kStringRows{{
    {"chr", MysqlChrCommonHandler},
    {"lpad", MysqlLpadCommonHandler},
    {"rpad", MysqlRpadCommonHandler},
    {"substr", MysqlSubstrCommonHandler},
    {"substrb", MysqlSubstrCommonHandler},
    {"to_clob", MysqlToClobHandler},
    {"instr", MysqlInstrHandler},
    {"ltrim", MysqlLtrimHandler},
    {"rtrim", MysqlRtrimHandler},
    {"concat", MysqlConcatCommonHandler},
    {"replace", MysqlReplaceCommonHandler},
    {"Pipes", MysqlBinaryOperationPipesHandler},
    {"length", MysqlLengthHandler},
    {"lengthb", MysqlLengthBHandler},
}};

}  // namespace

std::span<const FuncRow> StringFuncRows() { return kStringRows; }

}  // namespace quorin::oracle_parser::convert2mysql::convert
