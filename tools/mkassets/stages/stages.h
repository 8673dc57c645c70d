// The pieces behind make_stages: the tile dresser and the previews.
#pragma once

#include "blocks.h"
#include "mkassets.h"

#include <vector>

// Appends a record as the game reads it: its next-file byte, a spare byte and
// 40 columns of 14 tile numbers. The file (0..17, bloc, mil, fin) and the
// record number seed the texture variants.
void dress_record(std::vector<unsigned char>& out, const BlockRecord& rec, int file, int record);

// Previews of whole stages assembled from the files just written.
bool preview_stages(const BuildContext& ctx);
