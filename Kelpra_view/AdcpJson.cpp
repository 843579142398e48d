#include "AdcpJson.h"
