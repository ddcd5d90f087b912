#pragma once
// ヌルカタ's library: the Japanese historical calendar of 698..1872, and the Gregorian days after
// it to 9999, for other programs. The dates read, the records written and the table of eras are
// those of nurukata-convert. Every function may be called from any thread, also at the same time.

#include "nurukata/eras.h"
#include "nurukata/record.h"
#include "nurukata/text.h"
#include "nurukata/version.h"
