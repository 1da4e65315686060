/*
 * Checks the field type as a plain data holder: the values a new one starts with, the flag
 * operations, enum members stored through a list the caller provides, and copying. The member test
 * keeps its list and its copied text in an arena, since the type refers to them without owning
 * them.
 */
#include "common/types/field_type.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/arena.h"

namespace quorin::common::types {
namespace {

TEST(FieldType, NewFieldTypeIsEmptyButForCodeLengthAndDecimals) {
  FieldType ft = NewFieldType(dbbase::TypeVarchar);
  EXPECT_EQ(ft.GetType(), 15);
  EXPECT_EQ(ft.GetFlen(), -1);
  EXPECT_EQ(ft.GetDecimal(), -1);
  EXPECT_EQ(ft.GetFlag(), 0u);
  EXPECT_EQ(ft.GetCharset(), "");
  EXPECT_EQ(ft.GetCollate(), "");
  EXPECT_TRUE(ft.GetElems().empty());
  EXPECT_FALSE(ft.IgnoreCharset);
  EXPECT_TRUE(ft.ReplaceDatatype.empty());
}

TEST(FieldType, FlagOperations) {
  FieldType ft(dbbase::TypeLonglong);
  ft.SetFlag(dbbase::UnsignedFlag | dbbase::ZerofillFlag);
  ft.AddFlag(dbbase::BinaryFlag);
  // The three flags add up to 0x20 + 0x40 + 0x80 = 0xE0. Removing ZerofillFlag then leaves 0xA0,
  // and removing CharFlag, which was not set, changes nothing.
  EXPECT_EQ(ft.GetFlag(), 0xE0u);
  ft.DelFlag(dbbase::ZerofillFlag | dbbase::CharFlag);
  EXPECT_EQ(ft.GetFlag(), 0xA0u);
  // Toggling clears UnsignedFlag, which is set, and sets ByteFlag, which is not.
  ft.ToggleFlag(dbbase::UnsignedFlag | dbbase::ByteFlag);
  EXPECT_EQ(ft.GetFlag(), 0x800080u);
  ft.SetFlag(uint64_t{1} << 63);
  EXPECT_EQ(ft.GetFlag(), uint64_t{1} << 63);
}

TEST(FieldType, EnumMembersAreFilledByIndexInTheArena) {
  Arena arena;
  FieldType* ft = arena.New<FieldType>(dbbase::TypeEnum);
  EXPECT_EQ(ft->GetFlen(), -1);
  auto* members = arena.NewArray<std::string_view>(2);
  std::uninitialized_default_construct_n(members, 2);
  ft->SetElems({members, 2});
  std::string temp = "it's";
  ft->SetElemWithIsBinaryLit(0, "a", false);
  // temp is overwritten right after, so the member must be the arena's copy and not a view of
  // temp.
  ft->SetElemWithIsBinaryLit(1, arena.CopyText(temp), true);
  temp.assign("xxxx");
  ASSERT_EQ(ft->GetElems().size(), 2u);
  EXPECT_EQ(ft->GetElems()[0], "a");
  EXPECT_EQ(ft->GetElems()[1], "it's");
  EXPECT_EQ(ft->GetElems().data(), members);  // the list itself is kept
  // Index 2 is one past the end of a list of two; it throws rather than growing the list.
  EXPECT_THROW(ft->SetElemWithIsBinaryLit(2, "x", false), std::out_of_range);
  FieldType empty(dbbase::TypeSet);
  EXPECT_THROW(empty.SetElemWithIsBinaryLit(0, "x", false), std::out_of_range);
}

TEST(FieldType, CopiesAreIndependent) {
  FieldType a(dbbase::TypeVarchar);
  a.SetFlen(20);
  a.SetDecimal(2);
  a.SetCharset("utf8mb4");
  a.SetCollate("utf8mb4_bin");
  ObjectName obj;
  a.SetObjectName(&obj);
  FieldType b = a;
  b.SetCharset("gbk");
  b.SetType(dbbase::TypeVarchar2);
  b.IgnoreCharset = true;
  EXPECT_EQ(a.GetCharset(), "utf8mb4");
  EXPECT_EQ(a.GetType(), 15);
  EXPECT_FALSE(a.IgnoreCharset);
  EXPECT_EQ(b.GetFlen(), 20);
  EXPECT_EQ(b.GetDecimal(), 2);
  EXPECT_EQ(b.GetCollate(), "utf8mb4_bin");
}

}  // namespace
}  // namespace quorin::common::types
