// What the stand-in services put on screen, drawn by the engine above every screen of the game:
// the banner strip, the full-screen test ad (interstitial, rewarded, app-open) with its label,
// countdown pill and close button, and the consent form. It lives under the world's persistent
// root on a layer of its own, so screen changes never touch it; while a full-screen ad or a form
// is up it takes every pointer press and the back key.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/services/AdService.h"

namespace nf {

class Node;
class Text;
class Image;
class World;

class ServiceOverlay {
 public:
  static constexpr int kSortOrder = 30000;
  static constexpr const char* kRootName = "ServiceOverlay";

  // `now` is the real time the countdowns follow.
  ServiceOverlay(World& world, std::function<double()> now);
  ~ServiceOverlay();
  ServiceOverlay(const ServiceOverlay&) = delete;
  ServiceOverlay& operator=(const ServiceOverlay&) = delete;

  struct AdScreen {
    AdFormat format = AdFormat::Interstitial;
    double opensAt = 0;  // real time
    double length = 2;   // seconds until the ad closes by itself
    std::function<void()> onClose;  // the close button
    std::function<void()> onClick;  // the ad's content or its call to action
    std::function<void()> onBack;   // the back key while the ad is up
  };
  void showAd(AdScreen screen);
  void hideAd();
  bool adShown() const;

  struct BannerStrip {
    BannerPosition position = BannerPosition::Bottom;
    int widthDp = 360;
    int heightDp = 56;
    float pixelsPerDp = 2.625f;
    std::function<void()> onClick;
  };
  void showBanner(BannerStrip strip);
  void hideBanner();
  bool bannerShown() const;

  enum class FormKind { Consent, PrivacyOptions };
  // `personalized` is the player's answer: true for "Consent", false for "Do not consent", or
  // the personalised-ads switch of the options page.
  void showForm(FormKind kind, std::function<void(bool personalized)> onChoice);
  void hideForm();
  bool formShown() const;

  // A full-screen ad or a form is up.
  bool modal() const { return adShown() || formShown(); }
  Node* root() const;

 private:
  void build();
  void buildAd();
  void buildBanner();
  void buildForm();
  void buildFormPurposes(Node* card, float width, float& y);
  void buildFormOptions(Node* card, float width, float& y);
  void refresh();
  void input();
  Node* section(const char* name);
  void clearSection(const char* name);

  World* world_;
  std::function<double()> now_;
  Handle<Node> root_;
  int updateSystem_ = 0, inputSystem_ = 0;
  ScopedConnection screenChanged_;

  bool adUp_ = false, bannerUp_ = false, formUp_ = false;
  AdScreen ad_;
  BannerStrip banner_;
  FormKind formKind_ = FormKind::Consent;
  bool formOptionsPage_ = false;
  bool optionPersonalized_ = false, optionMeasurement_ = true, optionStorage_ = true;
  std::function<void(bool)> onChoice_;

  // Pieces the countdown changes every frame.
  Handle<Text> countdown_, rewardLine_;
  Handle<Image> progress_;
  int shownSeconds_ = -1;
};

}  // namespace nf
