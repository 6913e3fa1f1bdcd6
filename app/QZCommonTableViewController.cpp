/*
 * Defines the table controller's defaulted constructor and destructor out of line.
 */
#include "app/QZCommonTableViewController.h"

QZCommonTableViewController::QZCommonTableViewController() = default;

QZCommonTableViewController::~QZCommonTableViewController() = default;
