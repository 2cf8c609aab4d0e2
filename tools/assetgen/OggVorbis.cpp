// Ogg Vorbis files for the music: long loops that would be hundreds of
// megabytes as WAV. The encoder is libvorbisenc's variable-bit-rate mode.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <vorbis/vorbisenc.h>

#include "Assets.h"

// Encodes interleaved float samples as one Vorbis stream in an Ogg file. It returns false when the
// file cannot be opened, the encoder refuses the settings or closing the file fails. channels must
// be at least 1, since the sample count is divided by it.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate, float quality)
{
    MakeFolders(path);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        std::fclose(f);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "orbelvane assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 20260101);

    ogg_page page;
    ogg_packet packet;
    auto writePage = [&]() {
        std::fwrite(page.header, 1, size_t(page.header_len), f);
        std::fwrite(page.body, 1, size_t(page.body_len), f);
    };
    {
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        // Flushing pushes the three headers out before any audio is queued, because a Vorbis
        // stream in Ogg must start its audio on a fresh page.
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage();
        }
    }
    const size_t frames = samples.size() / size_t(channels);
    const size_t chunk = 4096;
    bool done = false;
    size_t at = 0;
    while (!done) {
        // With 10000 frames the passes take 4096, 4096 and 1808, and a fourth gets n = 0. That
        // zero-length write tells the encoder the input has ended; empty input goes straight to
        // it.
        const size_t n = std::min(chunk, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The encoder wants one array per channel, so in stereo frame 3 of channel 1
                    // comes from sample 3 * 2 + 1 = 7.
                    buffer[c][i] = std::clamp(samples[(at + i) * size_t(channels) + size_t(c)], -1.0f, 1.0f);
                }
            }
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        // One chunk may complete no block or several, so all finished blocks are drained before
        // more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    // The end mark can only appear after the zero-length write, and it is what
                    // normally stops the outer loop.
                    if (ogg_page_eos(&page)) {
                        done = true;
                    }
                }
            }
        }
        if (n == 0 && !done) {
            // Everything is out once the last page is written.
            while (ogg_stream_flush(&stream, &page) != 0) {
                writePage();
            }
            done = true;
        }
    }
    // Set-up is undone in reverse: the block and the analysis state depend on info, so info goes
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    const bool ok = std::fclose(f) == 0;
    return ok;
}
