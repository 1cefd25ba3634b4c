#pragma once
// The house banner: a strip as wide as the screen at its bottom edge, over the game but under
// any full-screen ad. It comes on screen once loaded, unless hidden.
#include <memory>
#include <string>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "ads/house/HouseRuntime.hpp"

namespace ads::sdk {

class HouseBannerView : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
 public:
  HouseBannerView(std::weak_ptr<HouseRuntime> runtime, std::string unitId, AdSize size,
                  AdPosition position);
  ~HouseBannerView() override;
  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  /// The strip's object while it exists (tests).
  eng::GameObject* strip() const { return strip_.get(); }

 private:
  void Refresh();

  std::weak_ptr<HouseRuntime> runtime_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool visible_ = false;
  eng::ObjectRef strip_;
};

}  // namespace ads::sdk
