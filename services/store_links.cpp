/*
 * Joins the configured host, a fixed path and one encoded query value; the host itself goes in
 * unencoded.
 */
#include "services/store_links.h"

#include "services/url_encoding.h"

namespace game {

std::string StoreLinks::AppDetailsUrl() const {
    return "https://" + storeHost + "/store/apps/details?id=" + UrlEncode(packageName);
}

std::string StoreLinks::DeveloperUrl() const {
    return "https://" + storeHost + "/store/apps/developer?id=" + UrlEncode(developerName);
}

}  // namespace game
