#pragma once

// Nothing includes it.
