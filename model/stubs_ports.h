// A fleet lying in a base puts to sea. The ports module declares and
// defines these in full; these declarations and the stand-in bodies in
// stubs_ports.cpp are replaced by it.
#pragma once

// Base in port -1, no destination; without the supply option every ship's
// range is its class's full range; values recomputed, ships recounted.
void tf_leave_port(int fleet, int side);
void sf_leave_port(int fleet, int side);
