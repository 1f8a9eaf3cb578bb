#pragma once
// The content build: turns the authored sources of content/ into the content folder the app
// reads (build/content/), one stage after another, remaking only what changed.
//
//   pages                   pages/*.page -> voice scripts, then library text (page_NN.lib)
//   voice, layout, encode   voice/*.txt and the pages' scripts (+ voice/recorded/) ->
//                           sound/*.ogg, library text
//   library                 library/*.lib + sound clips -> library/, loaded as a check
//   art                     art/*.svg -> art/*.png and art/*@2x.png
//   fonts                   the standard fonts -> fonts/
//   files                   config/, self_advert/ -> the same folders
//
// Every output is recorded in <out>/.manifest with the hash of what it was made from; a stage
// that finds the same hash and the file in place skips it. Outputs that no source makes any
// more are removed.

#include "tools/content_build/BuildContext.h"

namespace contentbuild {

BuildResult buildContent(const BuildOptions& options, const BuildTools& tools);

/// The real programs: espeak-ng, oggenc, sox, rsvg-convert.
struct StandardTools {
    EspeakSynthesiser synthesiser;
    OggEncoder encoder;
    SoxTempoChanger tempo;
    RsvgRasteriser rasteriser;

    BuildTools tools() const { return {&synthesiser, &encoder, &tempo, &rasteriser}; }
};

}  // namespace contentbuild
