// Every text the game shows is translated into every language: the tr() literals of the sources
// against the phrase tables, the tables' own consistency, and the fonts' cover of their glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "PhraseScan.h"
#include "engine/render/Font.h"
#include "game/Localization/Languages.h"

namespace ninefold {
namespace {

using testing::FoundPhrase;
using testing::scanPhrases;

// Keeps the scan order and any repeats and drops the line numbers, so the expected lists below
// also check in which order phrases are found and how often.
std::vector<std::string> texts(const std::vector<FoundPhrase>& found) {
  std::vector<std::string> out;
  for (const FoundPhrase& f : found) out.push_back(f.text);
  return out;
}

TEST(PhraseScan, FindsLiteralsOfTheCallsOnly) {
  struct Case {
    const char* source;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {R"src(label(tr("Paused"));)src", {"Paused"}},
      {R"src(trf("Level {0}", 7); ninefold::tr( "Home" );)src", {"Level {0}", "Home"}},
      {"tr(\"Your game \"\n   \"is saved.\")", {"Your game is saved."}},
      {R"src(tr("Say \"hi\"\n"))src", {"Say \"hi\"\n"}},
      {R"src(tr("caf\u00e9"))src", {"caf\xC3\xA9"}},
      {R"src(// tr("In a comment")
          /* tr("In a block") */ tr("Real"))src",
       {"Real"}},
      {R"src(log("tr(\"inside text\")"); str("no"); attr("no"); x.tr2("no");)src", {}},
      {R"src(tr(name); tr(std::string("dynamic")); tr("a" + b);)src", {}},
      {R"src(localize(makeLabel(p, "Title", tr("Settings"), 40), "Settings");)src", {"Settings", "Settings"}},
      {R"src(char q = '"'; tr("After quote");)src", {"After quote"}},
      {R"src(const Row rows[] = {{"Btn_Sound", trKey("Sound")}};)src", {"Sound"}},
      {R"src(auto r = R"x(tr("raw"))x"; tr("After raw");)src", {"After raw"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(scanPhrases(c.source)), c.expected) << c.source;
}

TEST(PhraseScan, CountsLines) {
  const auto found = scanPhrases("a\n/* two\nlines */\ntr(\"x\");\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 4);
}

struct Use {
  std::string file;
  int line;
};

// Every literal phrase of the game's sources, with where it is used.
std::map<std::string, std::vector<Use>> gamePhrases() {
  namespace fs = std::filesystem;
  // Keyed by the text, so a phrase used in ten places is checked once and reported with one of its
  // uses. The directory walk has no fixed order, so which use comes first may differ between
  // machines.
  std::map<std::string, std::vector<Use>> phrases;
  const fs::path root = fs::path(NF_SOURCE_DIR) / "game";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    for (const FoundPhrase& f : scanPhrases(ss.str()))
      phrases[f.text].push_back({fs::relative(entry.path(), NF_SOURCE_DIR).string(), f.line});
  }
  return phrases;
}

// When an English text is listed twice the later row wins here without notice; the duplicate check
// in KeepPlaceholdersAndEdgeSpacesOfTheEnglish is what reports it.
std::map<std::string, std::string> tableOf(const LanguagePack& pack) {
  std::map<std::string, std::string> table;
  for (size_t i = 0; i < pack.phraseCount; ++i) table[pack.phrases[i].english] = pack.phrases[i].text;
  return table;
}

TEST(Translations, EveryPhraseOfTheSourcesIsTranslatedIntoEveryLanguage) {
  // With an empty map the loop below would have nothing to check and the test would pass, so it
  // stops first unless a known phrase was found.
  const auto phrases = gamePhrases();
  // The app-version label's "Version" is surely in the sources: if it is not found, the scan looks in the wrong place.
  ASSERT_TRUE(phrases.count("Version")) << "no tr(\"Version\") found under " << NF_SOURCE_DIR << "/game";

  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const LanguagePack* p : languagePacks()) tables[p->name] = tableOf(*p);

  std::ostringstream report;
  int missing = 0;
  for (const auto& [phrase, uses] : phrases) {
    std::vector<std::string> lacking;
    for (const LanguagePack* p : languagePacks()) {
      if (std::string(p->name) == kSourceLanguage) continue;
      const auto& table = tables[p->name];
      auto it = table.find(phrase);
      // A row with an empty text counts as lacking, the same as no row.
      if (it == table.end() || it->second.empty()) lacking.push_back(p->name);
    }
    if (lacking.empty()) continue;
    ++missing;
    report << "\n  \"" << phrase << "\" (" << uses[0].file << ":" << uses[0].line << ") lacks";
    // The source language was skipped above, hence the minus one: with 5 packs, 4 lacking names
    // are shortened to "every language". This relies on the source language being among the packs
    // exactly once.
    if (lacking.size() == languagePacks().size() - 1) {
      report << " every language";
    } else {
      for (const std::string& l : lacking) report << " " << l;
    }
  }
  EXPECT_EQ(missing, 0) << "texts the player would see in English:" << report.str();
}

// A multiset ignores order but not number: "{1} of {0}" matches "{0} of {1}", while a translation
// that uses {0} once where the English has it twice fails. A brace that is not closed is left out.
std::multiset<std::string> placeholders(std::string_view text) {
  std::multiset<std::string> out;
  for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    const size_t close = text.find('}', i);
    if (close != std::string_view::npos) out.insert(std::string(text.substr(i, close - i + 1)));
  }
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\n'; }

TEST(Translations, KeepPlaceholdersAndEdgeSpacesOfTheEnglish) {
  for (const LanguagePack* p : languagePacks()) {
    std::set<std::string> seen;
    for (size_t i = 0; i < p->phraseCount; ++i) {
      const std::string en = p->phrases[i].english, text = p->phrases[i].text;
      SCOPED_TRACE(std::string(p->name) + ": \"" + en + "\"");
      EXPECT_TRUE(seen.insert(en).second) << "twice in the table";
      // An assert rather than an expect, because front() and back() below are undefined on an
      // empty string. It ends the test, so later rows and packs are not looked at in that run.
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(placeholders(text), placeholders(en));
      // " Coins" is glued to a number: the space has to stay where the English has it.
      EXPECT_EQ(isSpace(text.front()), isSpace(en.front()));
      EXPECT_EQ(isSpace(text.back()), isSpace(en.back()));
    }
  }
}

TEST(Translations, EveryCharacterHasAGlyphInBothFaces) {
  nf::FontLibrary fonts;
  ASSERT_GT(fonts.loadDirectory(NF_FONT_DIR), 0) << NF_FONT_DIR;
  for (const LanguagePack* p : languagePacks()) {
    // Besides the phrases, the texts a pack supplies for its own name, months, number grouping and
    // dates are checked, since they are not in the phrase table.
    std::vector<std::string> samples{p->nativeName};
    for (size_t i = 0; i < p->phraseCount; ++i) samples.emplace_back(p->phrases[i].text);
    for (int m = 0; m < 12; ++m) samples.emplace_back(p->monthsStandalone[m]), samples.emplace_back(p->monthsInDate[m]);
    samples.emplace_back(p->groupSeparator);
    samples.emplace_back(p->fullDatePattern);
    for (const std::string& s : samples) {
      // The loop has no step of its own: nextCodepoint moves i past the bytes it decodes, so a
      // two-byte letter is looked up once as a whole character.
      for (size_t i = 0; i < s.size();) {
        const char32_t cp = nf::nextCodepoint(s, i);
        if (cp == '\n') continue;
        EXPECT_TRUE(fonts.hasGlyph(nf::FontFace::Bold, cp)) << p->name << " U+" << std::hex << unsigned(cp) << " in " << s;
        EXPECT_TRUE(fonts.hasGlyph(nf::FontFace::Regular, cp)) << p->name << " U+" << std::hex << unsigned(cp) << " in " << s;
      }
    }
  }
}

}  // namespace
}  // namespace ninefold
