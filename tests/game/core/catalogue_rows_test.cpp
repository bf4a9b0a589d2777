// The one row loader every catalogue reads through: its bounds and what it reports when a row or
// the document is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CatalogueFile.h"
#include "game/world/DataFile.h"

namespace game {
namespace {

struct Row {
  std::string name;
  int price = 0;
};

// Unknown fields are refused before the values are read. A row with "prize" for "price" is
// therefore reported as an unknown field and not as a missing price.
Row readRow(const eng::JsonFields& row) {
  row.allowOnly({"name", "price"});
  return {readName(row, "name"), readAtLeast(row, "price", 0)};
}

// Returns the error, or nothing when the text was accepted. `out` is assigned only after readRows
// has returned, so a refused row leaves no partial list in it.
std::optional<eng::DataError> read(const std::string& text, const RowCount& count, std::vector<Row>& out) {
  return readDataFile("catalogues/test.json", text,
                      [&](const eng::JsonFields& root) { out = readRows(root, count, readRow); });
}

TEST(CatalogueRowsTest, RowsAreReadInOrderWithinTheirBounds) {
  std::vector<Row> rows;
  // Setting both bounds to 2 shows that they are inclusive, since exactly two rows must pass.
  std::optional<eng::DataError> error =
      read(R"({"data": [{"name": "a", "price": 1}, {"name": "b", "price": 2}]})", {.min = 2, .max = 2}, rows);
  ASSERT_FALSE(error.has_value()) << error->message();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "a");
  EXPECT_EQ(rows[1].price, 2);
}

TEST(CatalogueRowsTest, AWrongDocumentIsRefusedWithWhereAndWhat) {
  // Both rows are valid, so in the first two cases only the count can be wrong: 2 rows against a
  // minimum of 3, then against a maximum of 1.
  const std::string two = R"({"data": [{"name": "a", "price": 1}, {"name": "b", "price": 2}]})";
  struct Case {
    const char* what;
    std::string text;
    RowCount count;
    const char* problem;
  } cases[] = {
      {"too few", two, {.min = 3, .what = "crops"}, "needs at least 3 crops"},
      {"too many", two, {.max = 1, .what = "goods"}, "needs at most 1 goods"},
      {"a bad row", R"({"data": [{"name": "a", "price": -1}]})", {}, "data[0].price: must be at least 0"},
      {"an unknown row field",
       R"({"data": [{"name": "a", "prize": 1}]})",
       {},
       "data[0].prize: unknown field"},
      {"an unknown top field", R"({"data": [], "extra": 1})", {}, "extra: unknown field"},
      {"no rows at all", R"({})", {}, "data: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Row> rows;
    std::optional<eng::DataError> error = read(c.text, c.count, rows);
    // The error is dereferenced below, so a document that was wrongly accepted has to stop the
    // test here.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "catalogues/test.json");
    EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->problem;
  }
}

}  // namespace
}  // namespace game
