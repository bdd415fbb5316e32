// Cost of persisting: one preference change (written at once, atomically) and one save of a
// progress document, on the native file system with and without the disk sync, and in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/XmlDocument.h"

namespace {

struct TempDir {
  std::string path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "nf-bench-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// About as many keys as the game keeps.
void fillTypicalStore(nf::PreferenceStore& p) {
  for (int i = 0; i < 40; ++i) p.setInt("IntKey" + std::to_string(i), i);
  for (int i = 0; i < 5; ++i) p.setFloat("FloatKey" + std::to_string(i), i * 0.25f);
  p.setString("GamePlayBlocks", "3:101:0,7:102:1,12:105:0");
  p.setString("GamePlayBlocksDaily", "NA");
  p.setString("SessionLastClosedTime", "2024-03-05T12:00:00");
}

void preferenceWrite(benchmark::State& state, nf::FileSystem& fs, const std::string& path) {
  nf::PreferenceStore p(fs, path);
  fillTypicalStore(p);
  int32_t v = 0;
  for (auto _ : state) p.setInt("CurrentScore", ++v);
  if (!p.saved()) state.SkipWithError("write failed");
}

void BM_PreferenceWrite_Disk(benchmark::State& state) {
  TempDir dir;
  nf::PosixFileSystem fs;
  fs.setSync(state.range(0) != 0);
  fs.setSyncFolder(state.range(0) == 2);
  preferenceWrite(state, fs, dir.path + "/prefs.txt");
}
// sync: 0 none, 1 the file (default), 2 the file and its folder.
BENCHMARK(BM_PreferenceWrite_Disk)->ArgName("sync")->Arg(1)->Arg(0)->Arg(2);

void BM_PreferenceWrite_Memory(benchmark::State& state) {
  nf::MemoryFileSystem fs;
  preferenceWrite(state, fs, "prefs.txt");
}
BENCHMARK(BM_PreferenceWrite_Memory);

nf::XmlDocument progressDocument() {
  nf::XmlDocument doc;
  doc.parse("<Progress><Level-Main><Blocks/><Color/></Level-Main></Progress>");
  return doc;
}

// Rewrites both grids of a progress document and saves it, as a snapshot after a drop does.
void saveProgress(nf::XmlDocument& doc, const nf::DataFolder& folder, int salt) {
  pugi::xml_node main = doc.root().child("Level-Main");
  for (const char* grid : {"Blocks", "Color"}) {
    pugi::xml_node g = main.child(grid);
    g.remove_children();
    for (int r = 0; r < 9; ++r) {
      std::string row;
      for (int c = 0; c < 9; ++c) {
        row += std::to_string((r + c + salt) % 3);
        if (c < 8) row += ',';
      }
      nf::XmlDocument::setText(g.append_child("Row"), row);
    }
  }
  doc.save(folder, "progress.xml");
}

void BM_XmlProgressSave_Disk(benchmark::State& state) {
  TempDir dir;
  nf::PosixFileSystem fs;
  fs.setSync(state.range(0) != 0);
  nf::DataFolder folder(fs, dir.path);
  nf::XmlDocument doc = progressDocument();
  int salt = 0;
  for (auto _ : state) saveProgress(doc, folder, ++salt);
}
BENCHMARK(BM_XmlProgressSave_Disk)->ArgName("sync")->Arg(1)->Arg(0);

void BM_XmlProgressSave_Memory(benchmark::State& state) {
  nf::MemoryFileSystem fs;
  nf::DataFolder folder(fs, "data");
  nf::XmlDocument doc = progressDocument();
  int salt = 0;
  for (auto _ : state) saveProgress(doc, folder, ++salt);
}
BENCHMARK(BM_XmlProgressSave_Memory);

void BM_XmlProgressLoad_Disk(benchmark::State& state) {
  TempDir dir;
  nf::PosixFileSystem fs;
  nf::DataFolder folder(fs, dir.path);
  nf::XmlDocument doc = progressDocument();
  saveProgress(doc, folder, 1);
  for (auto _ : state) {
    nf::XmlDocument loaded;
    benchmark::DoNotOptimize(loaded.load(folder, "progress.xml"));
  }
}
BENCHMARK(BM_XmlProgressLoad_Disk);

}  // namespace
