// The one translation unit that holds stb_vorbis's code.
#include <stb/stb_vorbis.h>
