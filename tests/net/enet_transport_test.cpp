// The ENet transport over the loopback: every test opens its host on a free
// port of 127.0.0.1, and every wait is bounded in time.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/channel.h"
#include "net/clock.h"
#include "net/peer.h"
#include "platform/net/enet_transport.h"

namespace {

using clock_type = std::chrono::steady_clock;

const net_transport* enet() { return enet_transport(); }

struct seen {
    net_event_kind kind;
    net_disconnect_reason reason;
    std::string data;
};

// Every event each link reported, and how far a test has looked.
struct event_logs {
    std::vector<seen> of[NET_LINKS_MAX];
    size_t looked[NET_LINKS_MAX] = {};
};

// Polls every link until `link` reports an event of `kind` it has not yet
// looked at, or timeout_ms passes; *got (if given) is that event.
bool wait_for(event_logs* logs, int link, net_event_kind kind, seen* got = nullptr, int timeout_ms = 3000) {
    // Each pass drains every link, not only `link`, so events for other links are kept in their
    // logs for later waits instead of being lost.
    auto until = clock_type::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        for (int l = 0; l < NET_LINKS_MAX; ++l) {
            net_event e;
            while (enet()->poll(l, &e)) {
                // An event with no data is logged with an empty string.
                std::string data = e.data ? std::string(reinterpret_cast<const char*>(e.data), static_cast<size_t>(e.size)) : "";
                logs->of[l].push_back({e.kind, e.reason, data});
            }
        }
        std::vector<seen>& log = logs->of[link];
        // looked advances past every event checked, matching or not, so the same event is never
        // returned twice and skipped events stay in the log for size checks.
        while (logs->looked[link] < log.size()) {
            const seen& s = log[logs->looked[link]++];
            if (s.kind == kind) {
                if (got) *got = s;
                return true;
            }
        }
        // A miss sleeps 1 ms and tries again; with the default 3000 ms a hung link fails the test
        // instead of blocking it.
        if (clock_type::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool send_text(int link, const std::string& text, bool reliable) {
    return enet()->send(link, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()), reliable);
}

// A host on a free loopback port and a joiner connected to it.
struct connected_pair {
    // -1 marks a link not opened; a test that closes a link itself sets it to -1 so the destructor
    // does not close it a second time.
    int host = -1, joiner = -1, port = -1;
    ~connected_pair() {
        enet()->close(joiner);
        enet()->close(host);
    }
};

void connect_pair(connected_pair* p, event_logs* logs) {
    std::string error;
    // Port 0 lets the system choose a free port; local_port then reads which one was bound, so
    // tests never collide on a fixed port.
    p->host = enet()->host(0, true, &error);
    ASSERT_GE(p->host, 0) << error;
    p->port = enet()->local_port(p->host);
    ASSERT_GT(p->port, 0);
    p->joiner = enet()->connect("127.0.0.1", static_cast<uint16_t>(p->port), &error);
    ASSERT_GE(p->joiner, 0) << error;
    // Both sides must report their connection, so after this each log holds exactly one CONNECTED
    // event, which the refusal and noise tests count on.
    ASSERT_TRUE(wait_for(logs, p->host, NET_EVENT_CONNECTED));
    ASSERT_TRUE(wait_for(logs, p->joiner, NET_EVENT_CONNECTED));
}

// Sends a reliable text each way and checks it arrives whole.
void exchange(const connected_pair& p, event_logs* logs, const std::string& tag) {
    seen got;
    ASSERT_TRUE(send_text(p.joiner, "to host " + tag, true));
    // wait_for returns the first unseen datagram, so a stray earlier datagram would show up here
    // as a wrong text.
    ASSERT_TRUE(wait_for(logs, p.host, NET_EVENT_DATAGRAM, &got));
    EXPECT_EQ(got.data, "to host " + tag);
    ASSERT_TRUE(send_text(p.host, "to joiner " + tag, true));
    ASSERT_TRUE(wait_for(logs, p.joiner, NET_EVENT_DATAGRAM, &got));
    EXPECT_EQ(got.data, "to joiner " + tag);
}

TEST(EnetTransport, ConnectsAndCarriesDatagramsBothWays) {
    connected_pair p;
    event_logs logs;
    connect_pair(&p, &logs);
    exchange(p, &logs, "one");
    // Reliable datagrams keep their order; an unreliable one arrives too on
    // a quiet loopback.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(send_text(p.host, "r" + std::to_string(i), true));
    seen got;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(wait_for(&logs, p.joiner, NET_EVENT_DATAGRAM, &got));
        EXPECT_EQ(got.data, "r" + std::to_string(i));
    }
    ASSERT_TRUE(send_text(p.joiner, "quick", false));
    ASSERT_TRUE(wait_for(&logs, p.host, NET_EVENT_DATAGRAM, &got));
    EXPECT_EQ(got.data, "quick");
    // Sizes outside 1..NET_DATAGRAM_MAX do not go.
    std::vector<uint8_t> big(NET_DATAGRAM_MAX + 1, 7);
    // NET_DATAGRAM_MAX + 1 bytes and 0 bytes are both refused by send, while exactly
    // NET_DATAGRAM_MAX bytes are accepted.
    EXPECT_FALSE(enet()->send(p.host, big.data(), static_cast<int>(big.size()), true));
    EXPECT_FALSE(enet()->send(p.host, big.data(), 0, true));
    EXPECT_TRUE(enet()->send(p.host, big.data(), NET_DATAGRAM_MAX, true));
}

TEST(EnetTransport, AClosedLinkIsReportedAsClosed) {
    connected_pair p;
    event_logs logs;
    connect_pair(&p, &logs);
    enet()->close(p.joiner);
    p.joiner = -1;
    seen got;
    // The host learns of the joiner's close as a DISCONNECTED event with reason NET_GONE_CLOSED,
    // and after that it has nobody to send to.
    ASSERT_TRUE(wait_for(&logs, p.host, NET_EVENT_DISCONNECTED, &got));
    EXPECT_EQ(got.reason, NET_GONE_CLOSED);
    EXPECT_FALSE(send_text(p.host, "anyone?", true));
}

TEST(EnetTransport, AHostRefusesASecondPeer) {
    connected_pair p;
    event_logs logs;
    connect_pair(&p, &logs);
    std::string error;
    // The connect itself succeeds and returns a link; the refusal only arrives later as its
    // DISCONNECTED event with reason NET_GONE_REFUSED.
    int second = enet()->connect("127.0.0.1", static_cast<uint16_t>(p.port), &error);
    ASSERT_GE(second, 0) << error;
    seen got;
    ASSERT_TRUE(wait_for(&logs, second, NET_EVENT_DISCONNECTED, &got));
    EXPECT_EQ(got.reason, NET_GONE_REFUSED);
    // It may have seen its connection made before the refusal, never a datagram.
    for (const seen& s : logs.of[second]) EXPECT_NE(s.kind, NET_EVENT_DATAGRAM);
    enet()->close(second);
    // The first link heard nothing of it and still talks.
    EXPECT_EQ(logs.of[p.host].size(), 1u);
    EXPECT_EQ(logs.of[p.joiner].size(), 1u);
    exchange(p, &logs, "after the refusal");
}

TEST(EnetTransport, RandomBytesSentToThePortChangeNothing) {
    connected_pair p;
    event_logs logs;
    connect_pair(&p, &logs);
    int sock = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(p.port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A fixed seed makes the 300 packets, each 1 to 1400 bytes long, the same on every run.
    std::mt19937 random(1234);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 300; ++i) {
        bytes.resize(1 + random() % 1400);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        // Some start like a datagram of this game, some like a peer's header.
        if (i % 3 == 1) std::memcpy(bytes.data(), "VN\x02", bytes.size() >= 3 ? 3 : bytes.size());
        if (i % 3 == 2 && bytes.size() >= 2) bytes[0] = bytes[1] = 0;
        sendto(sock, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(sock);
    // A 300 ms window with no disconnect, then logs still holding one event each, show the noise
    // neither broke the link nor surfaced as events.
    EXPECT_FALSE(wait_for(&logs, p.host, NET_EVENT_DISCONNECTED, nullptr, 300));
    EXPECT_EQ(logs.of[p.host].size(), 1u) << "the host reported more than its connection";
    EXPECT_EQ(logs.of[p.joiner].size(), 1u);
    exchange(p, &logs, "after the noise");
}

TEST(EnetTransport, APortInUseIsSaid) {
    std::string error;
    int first = enet()->host(0, true, &error);
    ASSERT_GE(first, 0) << error;
    int port = enet()->local_port(first);
    // The port the first host bound is asked for again, so the second host must fail with -1 and
    // an error naming that port.
    int second = enet()->host(static_cast<uint16_t>(port), true, &error);
    EXPECT_EQ(second, -1);
    EXPECT_NE(error.find("cannot open port " + std::to_string(port)), std::string::npos) << error;
    enet()->close(first);
}

TEST(EnetTransport, TwoPeersShakeHandsThroughTheInstalledTransport) {
    // Installing the transport lets net_channel_transport wrap these links as channels for the
    // peers; it is removed at the end so later tests do not run over it.
    net_set_transport(enet());
    std::string error;
    int host = enet()->host(0, true, &error);
    ASSERT_GE(host, 0) << error;
    int joiner = enet()->connect("127.0.0.1", static_cast<uint16_t>(enet()->local_port(host)), &error);
    ASSERT_GE(joiner, 0) << error;
    net_peer peers[2];
    // Both peers get the same hello, so the handshake has nothing to disagree about.
    net_hello hello{0, 1, 0x28, 77};
    net_peer_start(&peers[0], net_channel_transport(host), net_clock_real(), NET_ROLE_HOST, hello);
    net_peer_start(&peers[1], net_channel_transport(joiner), net_clock_real(), NET_ROLE_JOINER, hello);
    net_handshake_status status[2] = {NET_HANDSHAKE_WAITING, NET_HANDSHAKE_WAITING};
    std::string message[2];
    auto until = clock_type::now() + std::chrono::seconds(5);
    while (clock_type::now() < until && (status[0] == NET_HANDSHAKE_WAITING || status[1] == NET_HANDSHAKE_WAITING)) {
        for (int side = 0; side < 2; ++side) {
            net_handshake_status now = net_peer_handshake(&peers[side], &message[side]);
            // Only the first result other than waiting is kept, but both peers keep being polled
            // so a side that has finished still answers the other.
            if (status[side] == NET_HANDSHAKE_WAITING) status[side] = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(status[0], NET_HANDSHAKE_DONE) << message[0];
    EXPECT_EQ(status[1], NET_HANDSHAKE_DONE) << message[1];
    // A finished handshake has measured a round trip, and the host turned down none of what it
    // received.
    EXPECT_GE(net_peer_round_trip(&peers[0]), 0);
    EXPECT_EQ(peers[0].rejected, 0);
    enet()->close(joiner);
    enet()->close(host);
    net_set_transport(nullptr);
}

}  // namespace
