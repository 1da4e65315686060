// String function handlers: CHR, LPAD, RPAD, SUBSTR, SUBSTRB, TO_CLOB,
// INSTR, LTRIM, RTRIM, CONCAT, REPLACE, LENGTH, LENGTHB and ||.
#include <array>
#include <string>

#include "common/ast/chain_stack.h"
#include "common/dbbase/type.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace db = common::dbbase;
namespace myop = my::opcode;

namespace {

constexpr std::string_view kStrTwoOrThree =
    "个或者3个,建议：请检查当前操作中传入的参数数量，确保符合 2 个或 3 个参数的要求.";

my::FuncCallExpr* lengthOf(Arena& a, cast::ExprNode* x) {
  auto* out = NewMyCall(a, "length");
  out->Args.push_back(a, x);
  return out;
}

my::FuncCallExpr* ifCall(Arena& a, cast::ExprNode* cond, cast::ExprNode* then,
                         cast::ExprNode* otherwise) {
  auto* out = NewMyCall(a, "if");
  out->Args.push_back(a, cond);
  out->Args.push_back(a, then);
  out->Args.push_back(a, otherwise);
  return out;
}

// LPAD and RPAD: two arguments pad with blanks; an empty or NULL pad gives
// NULL, as in Oracle.
Result<cast::ExprNode*> padHandler(FuncConverterVisitor& v, cast::ExprNode* e,
                                   std::string_view name, std::string_view countSuffix) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(
      CheckArgCount(in, 2, 3, ArgState::Params, std::string(countSuffix).append(kStrTwoOrThree)));
  Arena& a = v.A();
  if (in->Args.size() == 2) {
    in->Args.push_back(a, NewTextLit(v, " "));
    QUORIN_TRY(my::FuncCallExpr * out, CommonCopy(v, in));
    return out;
  }
  QUORIN_TRY(cast::ExprNode * p, ConvExprNode(v, in->Args[2]));
  QUORIN_TRY(cast::ExprNode * p2, ConvExprNode(v, in->Args[2]));
  auto* isNull = a.New<my::IsNullExpr>();
  isNull->Expr = p;
  auto* empty = NewMyBinary(a, myop::EQ, lengthOf(a, p2), NewIntLit(v, 0));
  auto* nullPad = NewMyCall(a, name);
  QUORIN_TRY(cast::ExprNode * s, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(cast::ExprNode * n, ConvExprNode(v, in->Args[1]));
  nullPad->Args.push_back(a, s);
  nullPad->Args.push_back(a, n);
  nullPad->Args.push_back(a, NewNullLit(v));
  QUORIN_TRY(my::FuncCallExpr * pad, CommonCopy(v, in));
  return ifCall(a, NewMyBinary(a, myop::LogicOr, isNull, empty), nullPad, pad);
}

Result<cast::ExprNode*> MysqlLpadCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  return padHandler(v, e, "lpad", " 的参数数量应该是2");
}

Result<cast::ExprNode*> MysqlRpadCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  return padHandler(v, e, "rpad", " 的参数的数量应该是2");
}

Result<cast::ExprNode*> MysqlSubstrCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 2, 3, ArgState::Params,
                            std::string(" 的参数数量应该是2").append(kStrTwoOrThree)));
  Arena& a = v.A();
  QUORIN_TRY(cast::ExprNode * p, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(cast::ExprNode * p2, ConvExprNode(v, in->Args[1]));
  auto* from = ifCall(a, NewMyBinary(a, myop::EQ, p, NewIntLit(v, 0)), NewIntLit(v, 1), p2);
  QUORIN_TRY(cast::ExprNode * s, ConvExprNode(v, in->Args[0]));
  auto* out = NewMyCall(a, "substr");
  out->Args.push_back(a, s);
  out->Args.push_back(a, from);
  if (in->Args.size() == 3) {
    QUORIN_TRY(cast::ExprNode * l, ConvExprNode(v, in->Args[2]));
    out->Args.push_back(a, l);
  } else {
    out->Args.push_back(a, lengthOf(a, s));
  }
  return out;
}

Result<cast::ExprNode*> MysqlToClobHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 1, 1, ArgState::Params,
      " 的参数数量应该是1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数."));
  QUORIN_TRY(cast::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return NewMyCast(v.A(), x, db::TypeString, -1, -1);
}

Result<cast::ExprNode*> MysqlInstrHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是 2,建议：请检查当前操作中传入的参数数量，确保只提供 2 个参数"));
  Arena& a = v.A();
  QUORIN_TRY(cast::ExprNode * s, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(cast::ExprNode * t, ConvExprNode(v, in->Args[1]));
  auto* bin = NewMyCast(a, t, db::TypeString, -1, -1, my::CastBinaryOperator);
  auto* out = NewMyCall(a, "instr");
  out->Args.push_back(a, s);
  out->Args.push_back(
      a, ifCall(a, NewMyBinary(a, myop::EQ, bin, NewTextLit(v, "")), NewNullLit(v), bin));
  return out;
}

Result<cast::ExprNode*> trimHandler(FuncConverterVisitor& v, cast::ExprNode* e,
                                    std::string_view name) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 1, 2, ArgState::Params,
                            " 的参数数量应该是 1 或者 2,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 1 个或 2 "
                            "个参数的要求."));
  Arena& a = v.A();
  auto* out = NewSupportCall(v, name, my::FuncCallExprTypeKeyword);
  QUORIN_TRY(cast::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  if (in->Args.size() == 2) {
    QUORIN_TRY(cast::ExprNode * set, ConvExprNode(v, in->Args[1]));
    out->Args.push_back(a, set);
  } else {
    out->Args.push_back(a, NewTextLit(v, " "));
  }
  return out;
}

Result<cast::ExprNode*> MysqlLtrimHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  return trimHandler(v, e, "quorin_ltrim");
}

Result<cast::ExprNode*> MysqlRtrimHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  return trimHandler(v, e, "quorin_rtrim");
}

Result<cast::ExprNode*> MysqlConcatCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是 2, 建议：请检查当前操作中传入的参数数量，确保只提供 2 个参数."));
  QUORIN_TRY(my::FuncCallExpr * out, CommonCopy(v, in));
  return out;
}

Result<cast::ExprNode*> MysqlReplaceCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 2, 3, ArgState::Params,
                            " 的参数数量应该是 2 or 3,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 2 个或 3 "
                            "个参数的要求."));
  QUORIN_TRY(my::FuncCallExpr * out, CommonCopy(v, in));
  if (in->Args.size() == 2) out->Args.push_back(v.A(), NewTextLit(v, ""));
  return out;
}

constexpr std::string_view kStrOneArg =
    " 的参数数量应该是 1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数.";

// The copy of a one-argument call under another name.
Result<cast::ExprNode*> renamedOneArg(FuncConverterVisitor& v, ora::FuncCallExpr* in,
                                      std::string_view name, std::string_view suffix) {
  QUORIN_PASS(CheckArgCount(in, 1, 1, ArgState::NotSupported, suffix));
  return RenamedCopy(v, in, name);
}

Result<cast::ExprNode*> MysqlChrCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return renamedOneArg(
      v, in, "char", " 的参数应该是1,建议：请检查当前操作中传入的参数数量，确保至少提供 1 个参数.");
}

Result<cast::ExprNode*> MysqlLengthHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) {
    auto* col = cast::dyn_cast<cast::ColumnNameExpr>(e);
    if (col == nullptr) return nullptr;
    QUORIN_TRY(cast::ColumnNameExpr * out, ConvColumnNameExpr(v, col));
    return out;
  }
  return renamedOneArg(v, in, "char_length", kStrOneArg);
}

Result<cast::ExprNode*> MysqlLengthBHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return renamedOneArg(v, in, "length", kStrOneArg);
}

bool isPipes(cast::ExprNode* e) {
  auto* b = cast::dyn_cast<ora::BinaryOperationExpr>(e);
  return b != nullptr && b->Op == oracle_parser::opcode::Pipes;
}

// One operand of a || b ...: a NULL operand reads as the empty string, as in
// Oracle.
Result<cast::ExprNode*> pipesOperand(FuncConverterVisitor& v, cast::ExprNode* x,
                                     cast::ExprNode* empty) {
  if (!isPipes(x)) {
    Arena& a = v.A();
    auto* nvl = a.New<ora::FuncCallExpr>();
    nvl->Tp = ora::FuncCallExprTypeKeyword;
    nvl->FnName = common::CIStr{"nvl", "nvl"};
    nvl->Args.push_back(a, x);
    nvl->Args.push_back(a, empty);
    x = nvl;
  }
  return ConvExprNode(v, x);
}

// a || b || c as one concat(a, b, c), or as a || b || c on a target without
// concat(); the left-deep chain's operands convert in a loop from its
// innermost link.
Result<cast::ExprNode*> MysqlBinaryOperationPipesHandler(FuncConverterVisitor& v,
                                                         cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::BinaryOperationExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  cast::ChainStack<ora::BinaryOperationExpr*> links;
  links.push_back(in);
  for (auto* l = cast::dyn_cast<ora::BinaryOperationExpr>(in->L); isPipes(l);
       l = cast::dyn_cast<ora::BinaryOperationExpr>(l->L)) {
    links.push_back(l);
  }
  cast::ExprNode* empty = NewTextLit(v, "");
  QUORIN_TRY(cast::ExprNode * first, pipesOperand(v, links.back()->L, empty));
  if (v.Target().NoConcatFunction) {
    cast::ExprNode* acc = first;
    for (std::size_t i = links.size(); i-- > 0;) {
      QUORIN_TRY(cast::ExprNode * r, pipesOperand(v, links[i]->R, empty));
      auto* link = a.New<my::BinaryOperationExpr>();
      link->Op = static_cast<myop::Op>(oracle_parser::opcode::Pipes);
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
    QUORIN_TRY(cast::ExprNode * r, pipesOperand(v, links[i]->R, empty));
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
