// A program started by a launcher may find its standard streams closed, or
// a pipe nobody reads. Runs first, before any library opens a file.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so the
// next file opened (the X connection) never takes one of them; ignores
// SIGPIPE and SIGXFSZ, so a failed write is an error the code sees.
void prepare_flux_standard();
