#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// AMR-NB voice files: the IETF storage format ("#!AMR\n" and frames) and the 3GP files of
// Android phones (an "ftyp" box followed by a box of bare frames). Every frame is checked
// against the end of the data before it is taken.
class AmrFile final {
public:
    static constexpr std::string_view kHeader = "#!AMR\n";

    enum class Status {
        Ok,
        Empty,     // no data
        NotAmr,    // neither the AMR header nor a 3GP file ("not android 3gp")
        Malformed, // a frame type that does not exist, or a frame or box past the end
    };
    struct Frames {
        Status status = Status::Empty;
        std::vector<std::string_view> frames; // each with its header byte, into the data read
    };

    static Frames read(std::string_view bytes);
    // Bytes of a frame with this header byte, the header included; 0 for a type that does not
    // exist.
    static std::size_t frameSize(std::uint8_t header);

private:
    static Frames framesOf(std::string_view payload);
};
