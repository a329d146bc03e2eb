/*
 * Encodes sound held in memory into an Ogg Vorbis file, in a fixed sequence: settings, three
 * header packets, audio in chunks, end mark, clean-up. Samples pass through the analysis state
 * into blocks, blocks become packets, and packets collect in the Ogg stream until a page is full
 * and goes to the file.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

void writePage(std::ofstream& out, const ogg_page& page)
{
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

void OggFile::write(const std::string& path, const std::vector<std::vector<float>>& channels, int sampleRate,
                    float quality)
{
    // Input is checked before the file is opened, so bad channels leave an existing file
    // untouched.
    if (channels.empty()) throw std::runtime_error("no sound to encode for " + path);
    const std::size_t length = channels.front().size();
    for (const std::vector<float>& c : channels)
        if (c.size() != length) throw std::runtime_error("channels of different lengths for " + path);
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    // At low quality libvorbis cuts everything above about 15 kHz; keep the
    // air of the cymbals up to 18 kHz.
    double lowpass = 18.0;
    // The lowpass can be changed only between choosing the mode and setup_init, which fixes the
    // settings.
    if (vorbis_encode_setup_vbr(&vi, long(channels.size()), sampleRate, quality) != 0 ||
        vorbis_encode_ctl(&vi, OV_ECTL_LOWPASS_SET, &lowpass) != 0 || vorbis_encode_setup_init(&vi) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("libvorbis rejected the encoder settings for " + path);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "astro-assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the output identical from run to run.
    ogg_stream_init(&os, 0x41535452);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    // A decoder needs these three packets first and in this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    // Flushing forces out pages that are not yet full, so the audio starts on a fresh page as
    // Vorbis requires.
    while (ogg_stream_flush(&os, &page) != 0)
        writePage(out, page);

    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    bool finished = false;
    while (!finished) {
        // A length of 10000 gives chunks of 4096, 4096 and 1808, then 0. That last pass, the only
        // one for empty sound, tells the encoder that the input has ended.
        const std::size_t n = std::min(kChunk, length - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (std::size_t c = 0; c < channels.size(); ++c)
                for (std::size_t i = 0; i < n; ++i)
                    buffer[c][i] = channels[c][done + i];
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        // A chunk may complete no block or several, so everything ready is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    writePage(out, page);
                    if (ogg_page_eos(&page) != 0) finished = true;
                }
            }
        }
        // Ends the loop after the closing pass even if no page carried the end mark.
        if (n == 0) finished = true;
    }
    while (ogg_stream_flush(&os, &page) != 0)
        writePage(out, page);
    // Block and analysis state are cleared before vi, because they refer to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!out) throw std::runtime_error("write failed for " + path);
}
