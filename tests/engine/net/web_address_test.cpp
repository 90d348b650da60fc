#include "engine/net/web_address.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

struct Case {
    const char* url;
    WebAddressKind kind;
    const char* fileOrProblem;  // the decoded path for File, a piece of the reason for Refused
};

TEST(WebAddressTest, OnlyHttpHttpsAndLocalFilesAreFetched) {
    const Case cases[] = {
        {"http://127.0.0.1:8080/config.json", WebAddressKind::Http, ""},
        {"HTTPS://Example.com/a?key=1", WebAddressKind::Http, ""},
        {"http://user:pw@host/x", WebAddressKind::Http, ""},
        {"file:///srv/data/remote%20config.json", WebAddressKind::File, "/srv/data/remote config.json"},
        {"file://localhost/srv/a.json?ignored", WebAddressKind::File, "/srv/a.json"},
        {"", WebAddressKind::Refused, "empty"},
        {"ftp://example.com/a", WebAddressKind::Refused, "not 'ftp'"},
        {"javascript:alert(1)", WebAddressKind::Refused, "not 'javascript'"},
        {"example.com/config.json", WebAddressKind::Refused, "no scheme"},
        {"http:/example.com", WebAddressKind::Refused, "needs //"},
        {"http:///path", WebAddressKind::Refused, "no host"},
        {"http://user@:80/path", WebAddressKind::Refused, "no host"},
        {"http://exa mple.com/", WebAddressKind::Refused, "blank"},
        {"file://otherhost/etc/passwd", WebAddressKind::Refused, "no other machine"},
        {"file:relative/path", WebAddressKind::Refused, "absolute"},
        {"file:///a%00b", WebAddressKind::Refused, "NUL"},
        {"file:///a%4", WebAddressKind::Refused, "percent"},
        {"file:///a%zz", WebAddressKind::Refused, "percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const WebAddress address = ClassifyAddress(c.url);
        EXPECT_EQ(address.kind, c.kind);
        if (c.kind == WebAddressKind::File) {
            EXPECT_EQ(address.file, c.fileOrProblem);
        } else if (c.kind == WebAddressKind::Refused) {
            EXPECT_NE(address.problem.find(c.fileOrProblem), std::string::npos) << address.problem;
        }
    }
    EXPECT_EQ(ClassifyAddress("http://h/" + std::string(10000, 'a')).kind, WebAddressKind::Refused);
}

TEST(WebAddressTest, LoggedAddressesKeepNoUserPartQueryOrFragment) {
    EXPECT_EQ(LoggableAddress("https://user:secret@host:8443/p/doc.json?key=SECRET#frag"),
              "https://host:8443/p/doc.json");
    EXPECT_EQ(LoggableAddress("http://host?token=SECRET"), "http://host");
    EXPECT_EQ(LoggableAddress("file:///srv/a.json"), "file:///srv/a.json");
    EXPECT_EQ(LoggableAddress("http://host/\x01\n"), "http://host/??");
    EXPECT_LE(LoggableAddress("http://host/" + std::string(5000, 'a')).size(), 200u);
}

TEST(WebAddressTest, AFileUrlFromAPathReadsBackAsThatPath) {
    const std::filesystem::path path = "/tmp/odd name/50%#?.json";
    const std::string url = FileUrlFromPath(path);
    EXPECT_EQ(url.find(' '), std::string::npos);
    const WebAddress address = ClassifyAddress(url);
    ASSERT_EQ(address.kind, WebAddressKind::File) << address.problem;
    EXPECT_EQ(address.file, path);
}

}  // namespace
}  // namespace engine::testing
