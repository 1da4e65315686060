#include "common/types/field_type.h"

#include <gtest/gtest.h>

#include <array>
#include <memory_resource>
#include <stdexcept>
#include <string>

namespace quorin::common::types {
namespace {

TEST(FieldType, NewFieldTypeIsEmptyButForCodeLengthAndDecimals) {
  FieldType ft = NewFieldType(15);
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
  FieldType ft(8);
  ft.SetFlag(0x20 | 0x40);
  ft.AddFlag(0x80);
  EXPECT_EQ(ft.GetFlag(), 0xE0u);
  ft.DelFlag(0x40 | 0x1000000);
  EXPECT_EQ(ft.GetFlag(), 0xA0u);
  ft.ToggleFlag(0x20 | 0x800000);
  EXPECT_EQ(ft.GetFlag(), 0x800080u);
  ft.SetFlag(uint64_t{1} << 63);
  EXPECT_EQ(ft.GetFlag(), uint64_t{1} << 63);
}

TEST(FieldType, EnumMembersAreFilledByIndex) {
  FieldType ft(247);
  ft.SetElems(FieldType::Elems(2, ft.get_allocator()));
  ft.SetElemWithIsBinaryLit(0, "a", false);
  ft.SetElemWithIsBinaryLit(1, "it's", true);
  ASSERT_EQ(ft.GetElems().size(), 2u);
  EXPECT_EQ(std::string_view(ft.GetElems()[0]), "a");
  EXPECT_EQ(std::string_view(ft.GetElems()[1]), "it's");
  EXPECT_THROW(ft.SetElemWithIsBinaryLit(2, "x", false), std::out_of_range);
}

// Every text of an arena record and of its arena copy stays in the arena.
TEST(FieldType, ArenaRecordsAllocateOnlyFromTheArena) {
  std::array<std::byte, 8192> buf;
  std::pmr::monotonic_buffer_resource arena(buf.data(), buf.size(),
                                            std::pmr::null_memory_resource());
  std::pmr::polymorphic_allocator<> alloc(&arena);
  const std::string longStr(100, 'x');
  const std::string_view longName = longStr;  // beyond the small-string buffer

  FieldType* ft = alloc.new_object<FieldType>(uint8_t{248});
  EXPECT_EQ(ft->GetFlen(), -1);
  EXPECT_EQ(ft->GetType(), 248);
  ft->SetCharset(longName);
  ft->SetCollate(longName);
  ft->ReplaceDatatype = longName;
  FieldType::Elems elems(ft->get_allocator());
  elems.emplace_back(longName);
  elems.emplace_back("b");
  ft->SetElems(std::move(elems));
  ft->SetElemWithIsBinaryLit(1, longName, false);

  FieldType* cp = alloc.new_object<FieldType>(*ft);
  EXPECT_EQ(cp->get_allocator().resource(), &arena);
  EXPECT_EQ(cp->GetCharset(), longName);
  EXPECT_EQ(std::string_view(cp->GetElems()[1]), longName);
  EXPECT_EQ(cp->GetElems()[1].get_allocator().resource(), &arena);
  EXPECT_EQ(std::string_view(cp->ReplaceDatatype), longName);
  EXPECT_EQ(cp->GetFlen(), -1);
  // A heap copy is independent of the arena.
  FieldType heap = *cp;
  EXPECT_EQ(heap.get_allocator().resource(), std::pmr::get_default_resource());
  EXPECT_EQ(std::string_view(heap.GetElems()[0]), longName);
}

TEST(FieldType, CopiesAreIndependent) {
  FieldType a(15);
  a.SetFlen(20);
  a.SetDecimal(2);
  a.SetCharset("utf8mb4");
  a.SetCollate("utf8mb4_bin");
  FieldType b = a;
  b.SetCharset("gbk");
  b.SetType(18);
  EXPECT_EQ(a.GetCharset(), "utf8mb4");
  EXPECT_EQ(a.GetType(), 15);
  EXPECT_EQ(b.GetFlen(), 20);
  EXPECT_EQ(b.GetDecimal(), 2);
  EXPECT_EQ(b.GetCollate(), "utf8mb4_bin");
}

}  // namespace
}  // namespace quorin::common::types
