// The host interface's one out-of-line member, so that its type information lives in one place.
#include "state/host.h"

Host::~Host() = default;
