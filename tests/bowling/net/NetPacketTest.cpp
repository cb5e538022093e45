/*
 * Checks the wire form of the game packets and the two buffers around it. PacketSendBuffer writes
 * each packet as a frame: a two-byte length, then the payload, whose first two bytes are the type
 * code. PacketFramer takes a byte stream in pieces through Append and turns whole frames into
 * packets through Parse. The tests cover exact bytes, each type's code and size, bit-exact floats,
 * reassembly across any cut, skipping of bad frames, and what happens when either buffer runs
 * full.
 */
#include "bowling/net/NetPackets.h"
#include "bowling/net/PacketFramer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

// Returns the whole frame, length included. Callers hand ReadPacket the frame from byte 2 on, past
// the length.
std::vector<uint8_t> Framed(const NetPacket& packet) {
    PacketSendBuffer send;
    EXPECT_TRUE(send.Add(packet));
    return {send.Data(), send.Data() + send.Size()};
}

// The frame is the length 10 with the low byte first, followed by the same 10-byte payload the
// handler tests expect.
TEST(NetPacket, InitGameHasTheDocumentedBytes) {
    const PkInitGame init({3, 1, 258, 7});
    EXPECT_EQ(Framed(init), (std::vector<uint8_t>{0x0A, 0x00, 0x49, 0x47, 0x03, 0x00, 0x01, 0x00,
                                                  0x02, 0x01, 0x07, 0x00}));
}

TEST(NetPacket, EveryTypeHasItsCodeAndSizeAndRoundTrips) {
    const struct {
        uint16_t type;
        const char* code;
        size_t payload;
    } cases[] = {
        {19777, "MA", 22}, {21319, "SG", 2}, {21076, "RT", 2}, {18759, "IG", 10},
        {17735, "EG", 2},  {20549, "PE", 2}, {17224, "CH", 4}, {17220, "CD", 4},
    };
    // Each type must be creatable from its number and report its code letters as its type. It must
    // have the listed payload size, frame to that size plus two length bytes, and read back. An
    // unknown code gives nullptr.
    for (const auto& c : cases) {
        std::unique_ptr<NetPacket> packet = CreatePacket(c.type);
        ASSERT_NE(packet, nullptr) << c.code;
        EXPECT_EQ(packet->GetType(), PacketType(c.code[0], c.code[1]));
        EXPECT_EQ(packet->PayloadSize(), c.payload) << c.code;
        const std::vector<uint8_t> frame = Framed(*packet);
        ASSERT_EQ(frame.size(), c.payload + 2);
        EXPECT_EQ(frame[2], static_cast<uint8_t>(c.code[0]));
        EXPECT_EQ(frame[3], static_cast<uint8_t>(c.code[1]));
        EXPECT_NE(ReadPacket(std::span<const uint8_t>(frame).subspan(2)), nullptr) << c.code;
    }
    EXPECT_EQ(CreatePacket(PacketType('Z', 'Z')), nullptr);
}

TEST(NetPacket, ThrowValuesTravelBitForBit) {
    const float odd = std::bit_cast<float>(0x7FC01234u); // a NaN with a payload
    const PkStartMainAnim sent(-0.0f, 1.5e-38f, odd, 3.25f, -7.0f);
    const std::vector<uint8_t> frame = Framed(sent);
    std::unique_ptr<NetPacket> read = ReadPacket(std::span<const uint8_t>(frame).subspan(2));
    ASSERT_NE(read, nullptr);
    const auto& got = static_cast<const PkStartMainAnim&>(*read);
    // -0.0 compares equal to 0.0 and a NaN equals nothing, so only the bit patterns show the
    // values came through unchanged.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(got.values[i]), std::bit_cast<uint32_t>(sent.values[i]));
}

// Collects the types of the parsed packets and empties the queue for the next check.
std::vector<uint16_t> Types(std::deque<std::unique_ptr<NetPacket>>& queue) {
    std::vector<uint16_t> types;
    for (const auto& p : queue)
        types.push_back(p->GetType());
    queue.clear();
    return types;
}

TEST(PacketFramer, FramesArriveWholeInOrderWhateverTheirCuts) {
    std::vector<uint8_t> stream = Framed(PkStartGame());
    const std::vector<uint8_t> second = Framed(PkChooseSkin({2}));
    stream.insert(stream.end(), second.begin(), second.end());
    const std::vector<uint16_t> expected{PkStartGame::Type, PkChooseSkin::Type};

    // Every way of cutting the stream in two, including inside a length.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        PacketFramer framer;
        std::deque<std::unique_ptr<NetPacket>> out;
        ASSERT_TRUE(framer.Append(stream.data(), cut));
        ASSERT_EQ(framer.Parse(out), PacketFramer::Result::Ok);
        const size_t early = out.size();
        // The start-game frame is 4 bytes and the skin frame 6, 10 in all. A cut of 4 to 9 yields
        // the first packet early, a cut of 10 yields both, and a shorter cut yields nothing until
        // the rest arrives.
        EXPECT_EQ(early, cut >= 4 ? (cut >= stream.size() ? 2u : 1u) : 0u) << cut;
        ASSERT_TRUE(framer.Append(stream.data() + cut, stream.size() - cut));
        ASSERT_EQ(framer.Parse(out), PacketFramer::Result::Ok);
        EXPECT_EQ(Types(out), expected) << cut;
    }
}

TEST(PacketFramer, UnknownAndMalformedFramesAreSkippedWhole) {
    // Each bad frame is skipped by its announced length, so bytes inside it are never read as the
    // start of a frame, and Parse still returns Ok.
    const std::vector<uint8_t> stream = {
        5, 0, 'Z', 'Z', 1, 2, 3, // unknown type with data that looks like a frame
        3, 0, 'S', 'G', 9,       // a start-game with a stray byte
        1, 0, 'S',               // too short for a type
        0, 0,                    // empty payload
        2, 0, 'R', 'T',          // the one good frame
    };
    PacketFramer framer;
    std::deque<std::unique_ptr<NetPacket>> out;
    ASSERT_TRUE(framer.Append(stream.data(), stream.size()));
    ASSERT_EQ(framer.Parse(out), PacketFramer::Result::Ok);
    EXPECT_EQ(Types(out), std::vector<uint16_t>{PkReadyForNextTurn::Type});
}

TEST(PacketFramer, ABufferFullOrAFrameLongerThanItEndsTheConnection) {
    {
        PacketFramer framer;
        std::deque<std::unique_ptr<NetPacket>> out;
        // 4095 plus the two length bytes is one more than the buffer holds (4094 + 2 fits exactly
        // below), so Parse reports Overflow from the length alone.
        const uint8_t huge[2] = {0xFF, 0x0F}; // 4095 bytes announced
        ASSERT_TRUE(framer.Append(huge, 2));
        EXPECT_EQ(framer.Parse(out), PacketFramer::Result::Overflow);
    }
    {
        PacketFramer framer;
        std::deque<std::unique_ptr<NetPacket>> out;
        std::vector<uint8_t> flood(PacketFramer::BufferBytes, 0);
        flood[0] = 0xFE; // one frame of the largest size: fits exactly
        flood[1] = 0x0F;
        ASSERT_TRUE(framer.Append(flood.data(), flood.size()));
        EXPECT_FALSE(framer.Append(flood.data(), 1)); // one byte more than it holds
        // The refused Append leaves the framer in overflow. Parse reports it and yields no
        // packets, not even the full frame already held, until Clear empties the framer.
        EXPECT_EQ(framer.Parse(out), PacketFramer::Result::Overflow);
        EXPECT_TRUE(out.empty());
        framer.Clear();
        EXPECT_EQ(framer.Parse(out), PacketFramer::Result::Ok);
    }
}

TEST(PacketFramer, APeerSendingInPiecesNeverFillsTheBuffer) {
    PacketFramer framer;
    std::deque<std::unique_ptr<NetPacket>> out;
    std::vector<uint8_t> stream;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<uint8_t> frame = Framed(PkStartMainAnim(1, 2, 3, 4, 5));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // 7-byte pieces keep a partial frame at the end of every parse.
    size_t packets = 0;
    // 2000 frames of 24 bytes make 48000 bytes, many times what the framer holds, so each parse
    // must give back the room of the frames it consumed.
    for (size_t at = 0; at < stream.size(); at += 7) {
        ASSERT_TRUE(framer.Append(stream.data() + at, std::min<size_t>(7, stream.size() - at)));
        ASSERT_EQ(framer.Parse(out), PacketFramer::Result::Ok);
        packets += out.size();
        out.clear();
    }
    EXPECT_EQ(packets, 2000u);
}

TEST(PacketSendBuffer, APacketThatDoesNotFitIsRefusedWithNothingWritten) {
    PacketSendBuffer send;
    size_t added = 0;
    while (send.Add(PkStartMainAnim()))
        ++added;
    // Each StartMainAnim frame takes 24 bytes, 22 of payload plus 2 of length, so the count is how
    // many whole frames fit. A refused add leaves Size unchanged, and the test expects the 4-byte
    // empty frame to fit in what is left.
    EXPECT_EQ(added, PacketSendBuffer::BufferBytes / 24);
    const size_t size = send.Size();
    EXPECT_FALSE(send.Add(PkStartMainAnim()));
    EXPECT_EQ(send.Size(), size);
    EXPECT_TRUE(send.Add(PkEmpty())); // a smaller one still fits
}

} // namespace
