/*
 * Adds no behaviour: construction and destruction are left to the base.
 */
#include "app/base/QZCommonTableViewController.h"

QZCommonTableViewController::QZCommonTableViewController() = default;

QZCommonTableViewController::~QZCommonTableViewController() = default;
