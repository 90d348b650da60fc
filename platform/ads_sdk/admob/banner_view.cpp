/*
 * Keeps one view on the simulated screen in step with a banner object, from construction to
 * Destroy. LoadAd takes a serial number and posts a delayed completion, which either marks the
 * view loaded and raises the success events or raises the failure. Show and Hide flip only the
 * view's visible flag, separately from loading. The mutex guards the id, the flags and the serial,
 * and is released before calls into the simulation and before events.
 */
#include "platform/ads_sdk/admob/banner_view.h"

#include "platform/ads_sdk/admob/admob_network.h"

namespace platform::admob {

using ads_sdk::AdSimulation;
using ads_sdk::SimFormat;
using ads_sdk::ViewAnchor;

// Defined only in this source, so other code cannot build one, while make_shared can still reach
// the public constructor.
struct BannerView::Key {
    explicit Key() = default;
};

namespace {

ViewAnchor AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return ViewAnchor::Top;
        case AdPosition::Bottom: return ViewAnchor::Bottom;
        case AdPosition::TopLeft: return ViewAnchor::TopLeft;
        case AdPosition::TopRight: return ViewAnchor::TopRight;
        case AdPosition::BottomLeft: return ViewAnchor::BottomLeft;
        case AdPosition::BottomRight: return ViewAnchor::BottomRight;
        case AdPosition::Center: return ViewAnchor::Center;
    }
    return ViewAnchor::Bottom;
}

// A view as tall as a medium rectangle is one, whatever the request called it.
SimFormat FormatOf(const AdSize& size) { return size.Height >= 250 ? SimFormat::Native : SimFormat::Banner; }

}  // namespace

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(Key{}, std::move(adUnitId), size, position);
}

BannerView::BannerView(const Key&, std::string adUnitId, AdSize size, AdPosition position)
    : unitId_(std::move(adUnitId)), size_(size), position_(position) {
    ads_sdk::AdViewState view;
    view.network = ads_sdk::SimNetwork::AdMob;
    view.format = FormatOf(size);
    view.unitId = unitId_;
    view.width = static_cast<float>(size.Width);
    view.height = static_cast<float>(size.Height);
    view.anchor = AnchorOf(position);
    // The view is registered before any load, so an early Show or Hide already has a view to
    // change.
    view_ = AdSimulation::AddView(std::move(view));
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    std::uint64_t serial = 0;
    ads_sdk::ViewId view = 0;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // Two quick loads get serials 1 and 2; the first completion then compares 1 with 2 and
        // returns without raising anything.
        serial = ++loadSerial_;
        view = view_;
        collapsible_ = request.Extras.contains("collapsible");
    }
    // IsCollapsible locks the mutex itself, and std::mutex is not recursive, so this call must
    // stay outside the block above.
    const bool collapsible = IsCollapsible();
    AdSimulation::UpdateView(view, [collapsible](ads_sdk::AdViewState& v) { v.collapsible = collapsible; });
    const SimFormat format = FormatOf(size_);
    // Held weakly so that a pending load does not keep a released banner alive.
    const std::weak_ptr<BannerView> weak = weak_from_this();
    detail::Raise(detail::Behaviour(format).loadLatencySeconds, [weak, serial, format] {
        auto self = weak.lock();
        if (!self) return;
        ads_sdk::ViewId id = 0;
        {
            std::lock_guard lock(self->mutex_);
            if (self->destroyed_ || serial != self->loadSerial_) return;
            id = self->view_;
        }
        // Fill is read at completion, so a setting changed during the wait decides the outcome.
        if (auto error = detail::LoadErrorFor(self->unitId_, format)) {
            self->OnBannerAdLoadFailed.Raise(*error);
            return;
        }
        AdSimulation::UpdateView(id, [](ads_sdk::AdViewState& v) { v.loaded = true; });
        self->OnBannerAdLoaded.Raise();
        self->OnAdImpressionRecorded.Raise();
        self->OnAdPaid.Raise(detail::PaidValue(detail::Behaviour(format)));
    });
}

void BannerView::Show() {
    AdSimulation::UpdateView(viewId(), [](ads_sdk::AdViewState& v) { v.visible = true; });
}

void BannerView::Hide() {
    AdSimulation::UpdateView(viewId(), [](ads_sdk::AdViewState& v) { v.visible = false; });
}

void BannerView::Destroy() {
    ads_sdk::ViewId view = 0;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        destroyed_ = true;
        view = view_;
        // Flag and id change under one lock, so RemoveView is reached once; the destructor's call
        // after an explicit Destroy returns early.
        view_ = 0;
    }
    AdSimulation::RemoveView(view);
}

bool BannerView::IsCollapsible() const {
    std::lock_guard lock(mutex_);
    return collapsible_;
}

bool BannerView::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

ads_sdk::ViewId BannerView::viewId() const {
    std::lock_guard lock(mutex_);
    return view_;
}

}  // namespace platform::admob
