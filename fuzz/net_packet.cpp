// Drives the network packet reader: any bytes are refused with a reason or
// read into a packet that writes back to the very same bytes.
#include "shell/net_packets.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Paquet p;
    std::string why;
    if (!lit_paquet(data, size, &p, &why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (octets_paquet(p) != std::vector<unsigned char>(data, data + size)) std::abort();
    return 0;
}
