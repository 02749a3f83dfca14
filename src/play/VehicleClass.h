#pragma once
// The record of one car's parts.
class VehicleClass {};
