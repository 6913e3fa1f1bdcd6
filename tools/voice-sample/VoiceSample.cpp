// voice_sample IN.wav OUT.amr: the WAVE file's sound (8 kHz mono 16-bit) as an AMR file.
#include "UI/IM/service/AmrCodec.h"
#include "platform/media/WaveFile.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Reads the whole input into memory, parses it, encodes its samples and writes the result; exits
// with 2 on a wrong argument count, 1 on unsuitable input or an empty encoding.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: voice_sample IN.wav OUT.amr\n";
        return 2;
    }
    std::stringstream bytes;
    bytes << std::ifstream(argv[1], std::ios::binary).rdbuf();
    const auto audio = platform::WaveFile::read(bytes.str());
    // encode() receives bare samples without rate or channel count, so a mismatch must be stopped
    // here; the null test comes first because the others dereference audio.
    if (!audio || audio->format.sampleRate != AmrCodec::kSampleRate ||
        audio->format.channels != 1) {
        std::cerr << "voice_sample: " << argv[1] << " is no 8 kHz mono 16-bit WAVE file\n";
        return 1;
    }
    const std::string amr = AmrCodec::encode(audio->samples);
    // Binary mode keeps newline translation from altering the AMR bytes.
    std::ofstream(argv[2], std::ios::binary) << amr;
    return amr.empty() ? 1 : 0;
}
