#include "results/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace orvessa {

namespace {

// Converts with iconv, replacing what does not convert and going on.
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, bool skipUtf8Sequence) {
    iconv_t cd = iconv_open(to, from);
    // (iconv_t)-1 is how iconv_open reports failure.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Invalid or incomplete input: replace one character and go on.
            std::size_t skip = 1;
            if (skipUtf8Sequence) {
                const unsigned char lead = static_cast<unsigned char>(*src);
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (skip > srcLeft) skip = srcLeft;
            }
            src += skip;
            srcLeft -= skip;
            out.append(replacement);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    return Convert("UTF-8", "CP932", bytes, "\xEF\xBF\xBD", false);
}

std::string Utf8ToCp932(std::string_view text) {
    return Convert("CP932", "UTF-8", text, "?", true);
}

}  // namespace orvessa
