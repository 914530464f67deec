// The names the lists and data sheets show for the codes of the records.
#pragma once

extern const char* const ship_state_names[8];       // STATE 0-7
extern const char* const ship_type_names[13];       // SHIP_CLASS ship type 0-12
extern const char* const ship_variant_names[6];     // SHIP_CLASS variant 0-5
extern const char* const ac_category_names[13];     // AC_TYPE category 0-12
extern const char* const maker_names[10];           // maker codes 0-9
extern const char* const goods_names[13];           // goods codes 0-12
extern const char* const nation_names[8];           // nation codes 0-7
extern const char* const factory_names[9];          // BS_DATA factory type 0-8
extern const char* const weather_names[9];          // weather codes 0-8
extern const char* const tech_names[7];             // TECH_LEVEL technologies 0-6
