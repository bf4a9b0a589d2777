/*
 * Tests the checked access to JSON values that the data readers build on. A JsonFields pairs a
 * value with its path, and a value of the wrong form raises a DataProblem whose text starts with
 * that path. readJsonFile turns such problems, and errors of the JSON parser itself, into a
 * DataError with the file name in front.
 */
#include "engine/anim/json_fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

TEST(JsonFieldsTest, SpriteNamesNeedAKnownPrefixAndAName) {
  const struct {
    const char* json;
    bool valid;
  } cases[] = {
      {R"("emoji:🌽")", true}, {R"("shape:panel")", true},  {R"("emoji:")", false},
      {R"("panel")", false},  {R"("image:a.png")", false}, {"3", false},
  };
  for (const auto& c : cases) {
    nlohmann::json value = nlohmann::json::parse(c.json);
    JsonFields field(value, "crops[2].art");
    if (c.valid) {
      EXPECT_EQ(field.asSprite(), value.get<std::string>());
    } else {
      // ADD_FAILURE is reached only if asSprite() returned, so accepting a bad name cannot pass
      // unnoticed.
      try {
        field.asSprite();
        ADD_FAILURE() << c.json << " was taken as a sprite";
      } catch (const DataProblem& p) {
        // rfind with position 0 can only match at the very start, which makes this a "starts with"
        // test.
        EXPECT_EQ(std::string(p.what()).rfind("crops[2].art: ", 0), 0u) << p.what();
      }
    }
  }
}

TEST(JsonFieldsTest, AFileIsReportedWithTheFirstProblemInIt) {
  auto readName = [](const JsonFields& root) { root.text("name"); };
  const struct {
    const char* text;
    const char* problem;  // "" = read without a problem
  } cases[] = {
      {R"({"name": "cow"})", ""},
      {"{\n  \"name\": }", "line 2, column 11: not valid JSON"},
      {R"(["cow"])", "expected an object"},
      {R"({"name": 7})", "name: expected a string"},
      // Beyond any double: an out-of-range error of the JSON library, not a syntax error.
      {R"({"name": 1e999})",
       "not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e999')"},
  };
  for (const auto& c : cases) {
    std::optional<DataError> error = readJsonFile("data/animals.json", c.text, readName);
    if (*c.problem == '\0') {
      EXPECT_FALSE(error) << error->message();
    } else {
      ASSERT_TRUE(error) << c.text;
      EXPECT_EQ(error->message(), std::string("data/animals.json: ") + c.problem);
    }
  }
}

// What counts is the value, not the spelling: 2.0 is whole and passes, 2147483648 is one too large
// and fails. Huge values such as 3e38 must be refused before conversion, since casting them to int
// is undefined.
TEST(JsonFieldsTest, AnIntegerIsWholeAndWithin32Bits) {
  const struct {
    const char* json;
    std::optional<int> value;  // nullopt = refused
  } cases[] = {
      {"2", 2},
      {"2.0", 2},
      {"-2147483647", -2147483647},
      {"2147483647", 2147483647},
      {"2.5", {}},
      {"2147483648", {}},
      {"3e38", {}},
      {"-3e38", {}},
      {"\"2\"", {}},
  };
  for (const auto& c : cases) {
    nlohmann::json doc = nlohmann::json::parse(c.json);
    JsonFields field(doc, "cells");
    try {
      int value = field.asInteger();
      // An empty optional equals no number, so a value that should have been refused fails here.
      EXPECT_EQ(std::optional<int>(value), c.value) << c.json;
    } catch (const DataProblem& p) {
      EXPECT_FALSE(c.value) << c.json << ": " << p.what();
    }
  }
}

}  // namespace
}  // namespace eng
