#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Little-endian records, read and written byte for byte. Every file and packet of both programs
// is little-endian with fixed offsets; going through these instead of copying structs keeps the
// layout independent of the compiler's padding and of the host's byte order.

// Appends little-endian values to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out(out) {}

    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Bytes(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + count);
    }
    void Zeros(size_t count) { out.insert(out.end(), count, 0); }

    [[nodiscard]] size_t Size() const { return out.size(); }

private:
    std::vector<uint8_t>& out;
};

// Reads little-endian values from a bounded buffer. A read past the end yields 0 and sets the
// failed flag, which stays set: decode a whole record, then check Ok() once before using it.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}
    explicit ByteReader(std::span<const uint8_t> bytes) : data(bytes.data()), size(bytes.size()) {}

    uint8_t U8() {
        if (!Need(1))
            return 0;
        return data[pos++];
    }
    uint16_t U16() {
        if (!Need(2))
            return 0;
        auto v = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4))
            return 0;
        uint32_t v = static_cast<uint32_t>(data[pos]) |
                     (static_cast<uint32_t>(data[pos + 1]) << 8) |
                     (static_cast<uint32_t>(data[pos + 2]) << 16) |
                     (static_cast<uint32_t>(data[pos + 3]) << 24);
        pos += 4;
        return v;
    }
    uint64_t U64() {
        uint64_t low = U32();
        uint64_t high = U32();
        return failed ? 0 : (low | (high << 32));
    }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    float F32() {
        uint32_t bits = U32();
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // Copies count bytes into out; on a short buffer copies nothing and fails.
    bool Bytes(void* out, size_t count) {
        if (!Need(count))
            return false;
        std::memcpy(out, data + pos, count);
        pos += count;
        return true;
    }
    bool Skip(size_t count) {
        if (!Need(count))
            return false;
        pos += count;
        return true;
    }
    bool Seek(size_t offset) {
        if (offset > size) {
            failed = true;
            return false;
        }
        pos = offset;
        return true;
    }

    [[nodiscard]] bool Ok() const { return !failed; }
    [[nodiscard]] size_t Position() const { return pos; }
    [[nodiscard]] size_t Remaining() const { return size - pos; }
    [[nodiscard]] const uint8_t* Current() const { return data + pos; }

private:
    bool Need(size_t count) {
        if (failed || count > size - pos) {
            failed = true;
            return false;
        }
        return true;
    }

    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool failed = false;
};
