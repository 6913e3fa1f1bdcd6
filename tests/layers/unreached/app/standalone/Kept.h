#pragma once

// Nothing includes it either, but its folder keeps it.
