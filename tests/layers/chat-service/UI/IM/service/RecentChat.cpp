// The chat service makes a view.
#include "platform/ui/TableViewCell.h"
