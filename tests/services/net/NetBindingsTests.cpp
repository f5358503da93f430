/*
 * Runs one script through the engine and net bindings and compares the single string it returns,
 * so encoding and decoding are checked from the script side. The fixture registers both binding
 * sets and the packet types before a script is evaluated. The script touches each wrapper again
 * after its object has gone back to the pool, and the pool counts are then read from C++.
 */
#include <gtest/gtest.h>

#include "platform/framework/ReferencePool.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "services/net/Bindings.h"
#include "services/net/PacketHeaders.h"
#include "services/net/PacketTypes.h"

namespace {

struct NetScripts : scripttest::ScriptFixture {
  NetScripts() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterNetBindings(table);
    HuntGame::RegisterNetPacketTypes();
  }
  // A script error is recorded with the engine's last message, and the placeholder text then fails
  // the caller's comparison instead of throwing.
  std::string Eval(const std::string& code) {
    auto out = env().EvalAs<std::string>(code);
    EXPECT_TRUE(out.has_value()) << env().LastError();
    return out.value_or("<failed>");
  }
};

// Packets and headers are pooled: a wrapper kept past the release throws instead of reaching a reused object.
TEST_F(NetScripts, CodecFromScriptsAndKeptWrappersThrowAfterRelease) {
  // The value of the last expression is the result. Bytes 2 0 4 0 read as id 2 and length 4, low
  // byte first, which gives "2|4" in the expected text.
  EXPECT_EQ(Eval(R"(
    const N = host.HuntGame;
    const helper = new N.NetworkChannelHelper();
    helper.Initialize();
    const out = new N.ByteBuffer();
    const beat = N.CSHeartBeat.Acquire();
    const sent = [beat.Id, beat.GetPacketType() === N.PacketType.ClientToServer, helper.Serialize(beat, out),
                  out.ToArray().join(' ')];
    let keptThrew = false;
    try { beat.Id; } catch (e) { keptThrew = true; }
    const head = new N.ByteBuffer();
    head.SetBytes([2, 0, 4, 0]);
    const header = helper.DeserializePacketHeader(head);
    const headerFacts = [header.Id, header.PacketLength];
    const body = new N.ByteBuffer();
    body.SetBytes([0, 0, 0, 0]);
    const packet = helper.DeserializePacket(header, body);
    let headerThrew = false;
    try { header.Id; } catch (e) { headerThrew = true; }
    const got = [packet.Id, packet.FieldCount];
    packet.Release();
    let packetThrew = false;
    try { packet.Id; } catch (e) { packetThrew = true; }
    [sent.join('|'), keptThrew, headerFacts.join('|'), headerThrew, got.join('|'), packetThrew].join(','))"),
            "1|true|true|1 0 4 0 0 0 0 0,true,2|4,true,2|0,true");
  EXPECT_EQ(framework::ReferencePool::UsingCount<HuntGame::SCHeartBeat>(), 0u);
  EXPECT_EQ(framework::ReferencePool::UsingCount<HuntGame::SCPacketHeader>(), 0u);
  // 256 does not fit in a byte, so the call must fail rather than wrap to 0.
  EXPECT_FALSE(env().Eval("new host.HuntGame.ByteBuffer().SetBytes([256])"));
}

}  // namespace
