// The player's profile: progress files, preference keys, coins and the profile's events.
#include "game/Scripts/UserProfile.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/StoreServices.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Rules/ProgressTemplate.h"

namespace ninefold {
namespace {

// Keeps the player's progress in two places that must agree: XML documents with their grids,
// written to the data folder, and single values in the preference store. Waking loads both
// documents, with a template text as fallback, repairs the saved-game keys when the preferences
// were damaged, then resets a half-done tutorial. The isDaily and currentSquareShape options
// decide which board, file and keys a save or clear touches, so they must be right before the
// call. The folder and the store are looked up again at each use, and either may be null.
std::string templateText() {
  if (const std::string* t = nf::Resources::text(kProgressTemplateName)) return *t;
  return std::string(progressTemplateText());
}

void analyticsEvent(const char* name) {
  if (nf::AnalyticsService* a = nf::Services::current().analytics) a->logEvent(name);
}

}  // namespace

nf::DataFolder* UserProfile::folder() { return nf::Storage::current().data; }
nf::PreferenceStore* UserProfile::prefs() const { return nf::Storage::current().prefs; }

void UserProfile::Awake() {
  // A profile that does not get the claim stops here, before it can read the files or write
  // preferences.
  if (!claimInstance()) return;
  LoadProgress();
  // Comes after the load, so a tutorial that the recovery has just marked as finished is left
  // alone.
  restartInterruptedTutorial();
}

void UserProfile::Start() {
  if (nf::Device* d = nf::Services::current().device) d->requestFrameRate(60);
}

void UserProfile::LoadProgress() {
  const std::string tmpl = templateText();
  nf::DataFolder* data = folder();
  if (!data) {
    // Without a folder no recovery runs either, as there are no files to judge the saved games by.
    nf::Log::warning("UserProfile: no data folder; progress starts from the template");
    xDocLevel.parse(tmpl);
    xDocLevel_Daily.parse(tmpl);
    normalBoard_ = dailyBoard_ = rules::BoardGrids{};
    return;
  }
  ProgressLoad normal = loadProgressFile(*data, kProgressFileName, tmpl);
  ProgressLoad daily = loadProgressFile(*data, kProgressDailyFileName, tmpl);
  xDocLevel = std::move(normal.doc);
  xDocLevel_Daily = std::move(daily.doc);
  normalSource = normal.source;
  dailySource = daily.source;
  // Copied into the existing boards because BlockData, ColorData and their daily twins are
  // references bound to them.
  normalBoard_ = normal.grids;
  dailyBoard_ = daily.grids;
  // Needs the sources and grids set above, since it judges the saved games by both.
  recoverSavedGameStatus();
}

bool UserProfile::recoverSavedGameStatus() {
  nf::PreferenceStore* p = prefs();
  if (!p) return false;
  const nf::PreferenceStore::Source source = p->source();
  // Any other source means the status keys can stand as they are.
  if (source != nf::PreferenceStore::Source::RestoredCopy && source != nf::PreferenceStore::Source::Lost) return false;
  // The preferences were damaged: the status keys say what their copy (or nothing) said, but
  // the progress files are the truth about which games are saved. A sound file holding a board
  // is a saved game, and a saved game means the tutorial was over.
  auto holdsGame = [](ProgressSource src, const rules::BoardGrid& blocks) {
    // A board that came from the template says nothing about a saved game, so only a file that
    // loaded counts.
    if (src != ProgressSource::File) return false;
    for (const rules::GridRow& r : blocks)
      for (int32_t v : r)
        if (v != 0) return true;
    return false;
  };
  const bool normal = holdsGame(normalSource, BlockData), daily = holdsGame(dailySource, BlockData_Daily);
  // Written for both outcomes: a restored 1 whose file holds no filled cell drops to 0.
  p->setInt(ProgressKeys::GameStatus.key, normal ? 1 : 0);
  p->setInt(ProgressKeys::GameStatusDaily.key, daily ? 1 : 0);
  // Otherwise restartInterruptedTutorial, which runs next in Awake, could send a player with a
  // saved game back to step 0.
  if ((normal || daily) && !tutorialFinished()) p->setInt(ProgressKeys::HelpShow.key, tutorialLastStep());
  nf::Log::warning(std::string("UserProfile <><> preferences were damaged; saved games from the progress files: normal ") +
                   (normal ? "yes" : "no") + ", daily " + (daily ? "yes" : "no"));
  return true;
}

// ---- Progress files ----

bool UserProfile::refuseHex(const char* what) const {
  // True tells the caller to return without writing; the text names the refused action in the log.
  if (currentSquareShape) return false;
  nf::Log::write(std::string("UserProfile <><> ") + what + " refused: a hex game keeps no saved state");
  return true;
}

// Writes the document as it stands, so callers fill or clear it first. On false the document in
// memory keeps the change and only the file lacks it.
bool UserProfile::writeDoc(nf::XmlDocument& doc, const char* fileName) {
  nf::DataFolder* data = folder();
  if (!data) {
    nf::Log::warning(std::string("UserProfile: no data folder, ") + fileName + " not written");
    return false;
  }
  if (!doc.save(*data, fileName)) {
    nf::Log::warning(std::string("UserProfile: could not write ") + fileName);
    return false;
  }
  return true;
}

// Works on the normal game whatever isDaily says; storeGrids and ClearSavedGame choose between the
// two modes.
bool UserProfile::saveXml() {
  if (refuseHex("saveXml")) return false;
  nf::Log::write("SaveXML");
  writeProgress(xDocLevel, normalBoard_);
  return writeDoc(xDocLevel, kProgressFileName);
}

bool UserProfile::saveXml_Daily() {
  if (refuseHex("saveXml_Daily")) return false;
  writeProgress(xDocLevel_Daily, dailyBoard_);
  return writeDoc(xDocLevel_Daily, kProgressDailyFileName);
}

// Clears the document and the file but not normalBoard_, so a later saveXml without new grids
// would write the old cells again.
bool UserProfile::clearXml() {
  if (refuseHex("clearXml")) return false;
  clearProgress(xDocLevel);
  return writeDoc(xDocLevel, kProgressFileName);
}

bool UserProfile::clearXml_Daily() {
  if (refuseHex("clearXml_Daily")) return false;
  clearProgress(xDocLevel_Daily);
  return writeDoc(xDocLevel_Daily, kProgressDailyFileName);
}

bool UserProfile::SaveGame(const rules::SavedGame& saved) {
  if (refuseHex("SaveGame")) return false;
  if (saved.CurrentScore) setCurrentScore(*saved.CurrentScore);
  // The mode is checked here because setDailyProgress has no check of its own, while
  // setCurrentScore refuses a daily game itself.
  if (saved.DailyProgress && isDaily) setDailyProgress(*saved.DailyProgress);
  if (saved.offerRecord) setOfferRecord(*saved.offerRecord);
  // The result is that of the board's file alone. Values set above stay set even if this write
  // fails.
  return storeGrids(saved.grids);
}

rules::SavedGame UserProfile::savedGame() const {
  rules::SavedGame saved;
  saved.grids = savedBoard();
  // Left empty in a daily challenge, so handing the result back to SaveGame does not touch the
  // normal game's score.
  if (!isDaily) saved.CurrentScore = currentScore();
  saved.DailyProgress = dailyProgress();
  saved.offerRecord = offerRecord();
  return saved;
}

bool UserProfile::storeGrids(const rules::BoardGrids& g) {
  savedBoard() = g;
  // The file goes before the status key. If the write fails, the key keeps its old value and does
  // not announce a board that was not stored.
  if (!(isDaily ? saveXml_Daily() : saveXml())) return false;
  nf::PreferenceStore* p = prefs();
  const char* key = progressStatusKey(currentSaveMode());
  // Skipped when the key already holds 1, which spares a write on later saves of the same game.
  if (p && key && p->getInt(key, 0) != 1) p->setInt(key, 1);
  return true;
}

bool UserProfile::ClearSavedGame() {
  if (refuseHex("ClearSavedGame")) return false;
  // The keys go before the file: should clearing the file fail, the status is already 0 and the
  // game is no longer reported as saved.
  if (nf::PreferenceStore* p = prefs()) {
    if (isDaily) {
      p->setInt(ProgressKeys::GameStatusDaily.key, 0);
      // The progress belongs to the daily game: a new challenge starts from 0.
      p->setInt(ProgressKeys::DailyProgress.key, 0);
    } else {
      p->setInt(ProgressKeys::GameStatus.key, 0);
      p->setInt(ProgressKeys::CurrentScore.key, 0);
    }
  }
  return isDaily ? clearXml_Daily() : clearXml();
}

// ---- Preference keys ----

namespace {
// With no store, reads give the key's default and writes are dropped silently, so setters that
// report success test prefs() themselves.
int32_t readInt(const nf::PreferenceStore* p, ProgressIntKey k) { return p ? readPref(*p, k) : k.defaultValue; }
void writeInt(nf::PreferenceStore* p, ProgressIntKey k, int32_t v) {
  if (p) p->setInt(k.key, v);
}
}  // namespace

int32_t UserProfile::helpShow() const { return clampHelpShow(readInt(prefs(), ProgressKeys::HelpShow), isSudoku); }
void UserProfile::setHelpShow(int32_t step) { writeInt(prefs(), ProgressKeys::HelpShow, step); }
bool UserProfile::tutorialFinished() const {
  return readInt(prefs(), ProgressKeys::HelpShow) >= tutorialLastStep();
}

bool UserProfile::restartInterruptedTutorial() {
  nf::PreferenceStore* p = prefs();
  if (!p || tutorialFinished()) return false;
  // Step 0 needs no reset, so true means a write took place. If the last step is 3, a stored 2
  // goes back to 0, while 0 and 3 are left alone.
  if (readInt(p, ProgressKeys::HelpShow) == 0) return false;
  p->setInt(ProgressKeys::HelpShow.key, 0);
  return true;
}

bool UserProfile::hasSavedGame() const { return readInt(prefs(), ProgressKeys::GameStatus) == 1; }
bool UserProfile::hasSavedDailyGame() const { return readInt(prefs(), ProgressKeys::GameStatusDaily) == 1; }

// Changes only the key of the running mode; the progress file and the grids stay as they are.
bool UserProfile::setSavedGameStatus(int32_t status) {
  if (refuseHex("GameStatus write")) return false;
  writeInt(prefs(), isDaily ? ProgressKeys::GameStatusDaily : ProgressKeys::GameStatus, clampFlag(status));
  return prefs() != nullptr;
}

// The setter stores the score as given; the clamp sits on the reading side, so it also covers a
// bad value already in the store.
int32_t UserProfile::currentScore() const { return clampNotNegative(readInt(prefs(), ProgressKeys::CurrentScore)); }

bool UserProfile::setCurrentScore(int32_t score) {
  if (refuseHex("CurrentScore write")) return false;
  if (isDaily) return false;  // a daily challenge keeps no score
  writeInt(prefs(), ProgressKeys::CurrentScore, score);
  return prefs() != nullptr;
}

std::string UserProfile::offerRecord() const {
  const nf::PreferenceStore* p = prefs();
  switch (currentSaveMode()) {
    case ProgressMode::Normal: return p ? readPref(*p, ProgressKeys::GamePlayBlocks) : "NA";
    case ProgressMode::Daily: return p ? readPref(*p, ProgressKeys::GamePlayBlocksDaily) : "NA";
    case ProgressMode::None: break;
  }
  // Reached by a hex game, whose save mode is None.
  return ProgressKeys::GamePlayBlocks.defaultValue;
}

bool UserProfile::setOfferRecord(const std::string& record) {
  if (refuseHex("offer record write")) return false;
  nf::PreferenceStore* p = prefs();
  if (!p) return false;
  // isDaily alone can pick the key here, because a hex game was refused above.
  p->setString(isDaily ? ProgressKeys::GamePlayBlocksDaily.key : ProgressKeys::GamePlayBlocks.key, record);
  return true;
}

int32_t UserProfile::bestScore() const { return clampNotNegative(readInt(prefs(), ProgressKeys::BestScore)); }
void UserProfile::setBestScore(int32_t score) { writeInt(prefs(), ProgressKeys::BestScore, score); }
int32_t UserProfile::dailyProgress() const { return clampDailyProgress(readInt(prefs(), ProgressKeys::DailyProgress)); }
// Clamped on writing as well as on reading, unlike the other integer values here.
void UserProfile::setDailyProgress(int32_t progress) {
  writeInt(prefs(), ProgressKeys::DailyProgress, clampDailyProgress(progress));
}
float UserProfile::levelUpProgress() const {
  const nf::PreferenceStore* p = prefs();
  return p ? readLevelUpProgress(*p) : ProgressKeys::LevelUpProgress.defaultValue;
}
void UserProfile::setLevelUpProgress(float fill) {
  if (nf::PreferenceStore* p = prefs()) p->setFloat(ProgressKeys::LevelUpProgress.key, fill);
}
int32_t UserProfile::levelUpStartCount(int32_t def) const {
  const nf::PreferenceStore* p = prefs();
  // The caller's default stands in both for a key not yet written and for an absent store, and it
  // is clamped too.
  return clampNotNegative(p ? p->getInt(ProgressKeys::LevelUpStartCount.key, def) : def);
}
void UserProfile::setLevelUpStartCount(int32_t level) { writeInt(prefs(), ProgressKeys::LevelUpStartCount, level); }
int32_t UserProfile::levelUpEndCount() const {
  return clampLevelUpEndCount(readInt(prefs(), ProgressKeys::LevelUpEndCount));
}
void UserProfile::setLevelUpEndCount(int32_t level) { writeInt(prefs(), ProgressKeys::LevelUpEndCount, level); }
int32_t UserProfile::rescueCnt() const { return clampNotNegative(readInt(prefs(), ProgressKeys::RescueCnt)); }
void UserProfile::setRescueCnt(int32_t count) { writeInt(prefs(), ProgressKeys::RescueCnt, count); }
// Flags are stored as integers and only 1 counts as set, so a stray value such as 2 reads as
// false.
bool UserProfile::firstLevelLoad() const { return readInt(prefs(), ProgressKeys::FirstLevelLoad) == 1; }
void UserProfile::setFirstLevelLoad(bool done) { writeInt(prefs(), ProgressKeys::FirstLevelLoad, done ? 1 : 0); }
int32_t UserProfile::totalBombCount() const { return clampNotNegative(readInt(prefs(), ProgressKeys::TotalBombCount)); }
void UserProfile::setTotalBombCount(int32_t count) { writeInt(prefs(), ProgressKeys::TotalBombCount, count); }
bool UserProfile::blastActivate() const { return readInt(prefs(), ProgressKeys::BlastActivate) == 1; }
void UserProfile::setBlastActivate(bool armed) { writeInt(prefs(), ProgressKeys::BlastActivate, armed ? 1 : 0); }

// ---- Coins ----

int32_t UserProfile::GetUserCoins() const {
  const nf::PreferenceStore* p = prefs();
  // Until the key is first written the balance is userDefaultCoins. With a default of 100, a first
  // UpdateUserCoins(50) therefore stores 150.
  return clampNotNegative(p ? p->getInt(ProgressKeys::UserCoins.key, userDefaultCoins) : userDefaultCoins);
}

void UserProfile::UpdateUserCoins(int32_t val) {
  const int32_t balance = addCoins(GetUserCoins(), val);
  if (nf::PreferenceStore* p = prefs()) p->setInt(ProgressKeys::UserCoins.key, balance);
  // Raised after the write, so a listener that calls GetUserCoins already gets the new balance.
  if (UpdateCoinValue.subscriberCount() > 0) UpdateCoinValue.raise(balance);
}

bool UserProfile::PurchaseWithCoins(int32_t price, const std::function<bool()>& giveGoods) {
  // A negative price would add coins through -price below, and without a store the goods would be
  // given but not paid for. A price of 0 passes.
  if (price < 0 || GetUserCoins() < price || !prefs()) return false;
  // An empty function counts as goods given; one that returns false ends the purchase with the
  // balance untouched.
  if (giveGoods && !giveGoods()) return false;
  // Reads the balance afresh, so coins that giveGoods itself added or took are kept in the sum.
  UpdateUserCoins(-price);
  return true;
}

// ---- Events and small services ----

void UserProfile::BombRewardOnLevelUp(int32_t mCount) {
  if (OnBombReward.subscriberCount() > 0) OnBombReward.raise(mCount);
}

void UserProfile::LanguageChangedFunction(const std::string& LangName) {
  if (LanguageChangesEvent.subscriberCount() > 0) LanguageChangesEvent.raise(LangName);
}

bool UserProfile::isInternetAvailable() {
  nf::Network* n = nf::Services::current().network;
  return n && n->reachable();
}

bool UserProfile::fileExists(const std::string& path) {
  nf::DataFolder* data = folder();
  return data && data->exists(path);
}

void UserProfile::RequestReviewFlow() {
  // On an inactive node the request is simply dropped; nothing here tries it again later.
  if (node() && node()->activeInHierarchy()) startRoutine(ReviewFlowRoutine());
}

namespace {

// The answers of the review service, shared with its callbacks so that nothing dangles if the
// profile goes first. The callbacks are made outside the routine's body on purpose: lambdas
// built inside a coroutine frame are where compilers have gone wrong before.
struct ReviewFlowState {
  // The first two flags mean answered, not succeeded; failed holds the outcome of the latest
  // answer.
  bool requested = false, launched = false, failed = false;
  std::optional<nf::ReviewFlowInfo> info;
};

void askForReview(nf::ReviewService& review, const std::shared_ptr<ReviewFlowState>& flow) {
  review.requestReviewFlow([flow](std::optional<nf::ReviewFlowInfo> info, std::optional<nf::ServiceError> error) {
    flow->requested = true;
    // An answer with neither error nor info also counts as failed, because launchReview
    // dereferences info.
    flow->failed = error.has_value() || !info.has_value();
    flow->info = info;
  });
}

void launchReview(nf::ReviewService& review, const std::shared_ptr<ReviewFlowState>& flow) {
  // Info must be present here; the routine makes sure of it by ending when the request failed.
  review.launchReviewFlow(*flow->info, [flow](std::optional<nf::ServiceError> error) {
    flow->launched = true;
    flow->failed = error.has_value();
  });
}

// The predicate holds its own share of the state, which keeps it alive while the routine waits.
std::function<bool()> requestAnswered(std::shared_ptr<ReviewFlowState> flow) {
  return [flow] { return flow->requested; };
}
std::function<bool()> launchAnswered(std::shared_ptr<ReviewFlowState> flow) {
  return [flow] { return flow->launched; };
}

}  // namespace

nf::Routine UserProfile::ReviewFlowRoutine() {
  nf::ReviewService* review = nf::Services::current().review;
  if (!review) {
    co_await nf::Wait::nextFrame();
    co_return;
  }
  analyticsEvent("review_request");
  std::shared_ptr<ReviewFlowState> flow = std::make_shared<ReviewFlowState>();
  askForReview(*review, flow);
  // There is no time limit: the wait ends when the service's callback sets the flag.
  co_await nf::Wait::until(requestAnswered(flow));
  if (flow->failed) co_return;
  // Each event marks a step reached, so review_request without review_launch means the request
  // failed or was not answered.
  analyticsEvent("review_launch");
  launchReview(*review, flow);
  co_await nf::Wait::until(launchAnswered(flow));
  if (flow->failed) co_return;
  analyticsEvent("review_finished");
  co_await nf::Wait::nextFrame();
}

}  // namespace ninefold
