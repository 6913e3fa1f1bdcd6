/*
 * Leaves all JSON reading to the Alumnus constructor.
 */
#include "app/model/AlumnusDetial.h"

AlumnusDetial::AlumnusDetial(const nlohmann::json& dict) : Alumnus(dict) {}
