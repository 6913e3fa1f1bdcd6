#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// Bytes of key material. Every buffer they ever sit in is wiped before it is freed: when they
// grow into a larger one and when they go. They move but are never copied.
class SecretBytes final {
public:
    SecretBytes() = default;
    // size zero bytes.
    explicit SecretBytes(std::size_t size);
    SecretBytes(SecretBytes&&) noexcept = default;
    SecretBytes& operator=(SecretBytes&&) noexcept = default;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    char* data() { return m_bytes.data(); }
    const char* data() const { return m_bytes.data(); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(m_bytes.data()); }
    const unsigned char* bytes() const {
        return reinterpret_cast<const unsigned char*>(m_bytes.data());
    }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    std::string_view view() const { return {m_bytes.data(), m_bytes.size()}; }

    // New bytes are zero; bytes cut off are wiped.
    void resize(std::size_t size);
    void push_back(char byte) { m_bytes.push_back(byte); }
    // Keeps only [begin, begin + count), moved to the front.
    void keep(std::size_t begin, std::size_t count);

    // Overwrites size bytes at data with zeros in a way the compiler keeps (OPENSSL_cleanse).
    static void wipe(void* data, std::size_t size);

private:
    template <class T> struct WipingAllocator {
        using value_type = T;
        WipingAllocator() = default;
        template <class U> WipingAllocator(const WipingAllocator<U>&) {}
        T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
        void deallocate(T* p, std::size_t n) {
            wipe(p, n * sizeof(T));
            std::allocator<T>().deallocate(p, n);
        }
        template <class U> bool operator==(const WipingAllocator<U>&) const { return true; }
    };

    std::vector<char, WipingAllocator<char>> m_bytes;
};

} // namespace platform
