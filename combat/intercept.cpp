/*
 * Resolves an air battle between two formations in fixed steps. intercept_assign resets the
 * Intercept record and divides the interceptors between escorts and bombers; intercept_phase then
 * turns these counts into powers, the powers into hit chances and the chances into losses, and
 * writes the lowered counts back. The assignment must come first, because both phases take their
 * numbers from the record it fills.
 */
#include "intercept.h"

#include <algorithm>
#include <memory>

#include "air_formation.h"
#include "battle_log.h"
#include "campaign_state.h"

namespace {

// An index outside the table gives null with n at 0, so loops over the members do nothing.
AF_MEMBER* members_of(int formation, int side, int* n) {
  *n = 0;
  if (formation < 0 || formation >= AF_MAX) return nullptr;
  return af_member_array(campaign().af[side_of(side)][formation], n);
}

int grade_of(const AF_MEMBER& m, int side) {
  if (m.type < 0 || m.type >= AC_TYPE_MAX || m.equip_val < 0 || m.equip_val > 4) return 0;
  return ac_type_get(side, m.type).eqd[m.equip_val].grade;
}

// Sum over the interceptors' members of their power with the engaged
// counts, each reduced by its loadout grade against the raid's condition.
int interceptors_power(const Intercept& it, int flag, const std::vector<std::array<int, 4>>& engaged) {
  int n = 0;
  const AF_MEMBER* m = members_of(it.interceptors, it.side, &n);
  const int condition = campaign().af[it.other][it.raid].condition;
  int sum = 0;
  // The engaged counts were sized at the assignment but the member list is read afresh, so the
  // shorter of the two ends the loop.
  for (int i = 0; i < n && i < static_cast<int>(engaged.size()); ++i) {
    if (m[i].type < 0) continue;
    const int p = oad_air_power(m[i].type, flag, engaged[static_cast<std::size_t>(i)].data(), it.side);
    sum += intercept_grade_power(p, grade_of(m[i], it.side), condition);
  }
  return sum;
}

}  // namespace

// Power 700 against 100 aircraft gives 7 * 7 = 49, and so does 799, as the division truncates.
// Less power than aircraft gives 0, ten times as much gives 100. The square is taken in 64 bits so
// that it cannot overflow before the limit.
int intercept_hit_chance(int a, int b) {
  if (b <= 0) return 0;
  const long long q = std::max(0, a) / b;
  return static_cast<int>(std::min<long long>(q * q, 100));
}

int intercept_grade_power(int power, int grade, int condition) {
  if (grade >= condition) return power;
  // Each grade short costs a quarter: power 80 with grade 2 against condition 4 has factor 2 and
  // keeps 40; four grades short leave 0.
  const int factor = std::max(0, grade - condition + 4);
  return power * factor * 25 / 100;
}

void intercept_assign(Intercept& it, int interceptors, int raid, int side) {
  it = Intercept{};
  it.interceptors = interceptors;
  it.raid = raid;
  it.side = side_of(side);
  it.other = 1 - it.side;
  it.e = af_ac_count(raid, 0, it.other);
  it.b = af_ac_count(raid, 1, it.other);
  int n = 0;
  const AF_MEMBER* m = members_of(interceptors, it.side, &n);
  it.vs_escort.assign(static_cast<std::size_t>(n), {0, 0, 0, 0});
  it.vs_bomber.assign(static_cast<std::size_t>(n), {0, 0, 0, 0});
  int target = 0;  // 0 the escorts, 1 the bombers
  // The room of a block carries over from class to class and member to member. With 3 escorts, 5
  // bombers and 10 interceptors, 3 go to the escorts, 5 to the bombers and the last 2 to the
  // escorts again, so g1 and g2 are both 5.
  int room = it.e;
  for (int i = 0; i < n && (it.e > 0 || it.b > 0); ++i) {
    if (m[i].type < 0) continue;
    for (int c = 0; c < 4; ++c) {
      int left = m[i].by_class[c];
      while (left > 0) {
        // With one group absent there are no blocks; whatever is left goes to the other group.
        if (it.e == 0 || it.b == 0) {
          (it.e == 0 ? it.vs_bomber : it.vs_escort)[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] += left;
          break;
        }
        if (room == 0) {
          target = 1 - target;
          room = target == 0 ? it.e : it.b;
        }
        const int take = std::min(left, room);
        (target == 0 ? it.vs_escort : it.vs_bomber)[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] += take;
        left -= take;
        room -= take;
      }
    }
  }
  for (const auto& a : it.vs_escort)
    for (int v : a) it.g1 += v;
  for (const auto& a : it.vs_bomber)
    for (int v : a) it.g2 += v;
  it.assigned_escort = it.vs_escort;
  it.assigned_bomber = it.vs_bomber;
  btl_log("INTERCEPT interceptors %d raid %d side %d escorts %d bombers %d engaged %d %d", interceptors, raid,
          it.side, it.e, it.b, it.g1, it.g2);
}

bool intercept_phase(Intercept& it, int phase) {
  InterceptPhase& p = it.phase[phase];
  // Cleared before the tests, so a phase that does not run leaves ran false and zero figures.
  p = InterceptPhase{};
  const int opponents = phase == 0 ? it.e : it.b;
  const int engaged = phase == 0 ? it.g1 : it.g2;
  if (opponents <= 0 || engaged <= 0) return false;
  auto& counts = phase == 0 ? it.vs_escort : it.vs_bomber;
  p.ran = true;
  p.engaged = engaged;
  p.opponents = opponents;
  // Both powers are taken before either loss run, so neither side's fire is weakened by losses of
  // the same phase. Each hit chance sets the enemy's power against the number of aircraft under
  // fire.
  p.q = interceptors_power(it, phase, counts);
  p.r = af_air_power(it.raid, phase, 0, it.other);
  p.h_int = intercept_hit_chance(p.r, engaged);
  p.h_opp = intercept_hit_chance(p.q, opponents);
  btl_log("  phase %d: q %d r %d hit %d %d", phase, p.q, p.r, p.h_int, p.h_opp);
  const int n = static_cast<int>(counts.size());
  // The loss routine takes a plain array of four counts per member, so the counts are copied in
  // and the results copied back. At least one row is allocated even without members.
  std::unique_ptr<int[][4]> work(new int[static_cast<std::size_t>(std::max(n, 1))][4]());
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 4; ++c) work[i][c] = counts[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
  p.x = air_combat_calc_engaged(it.interceptors, p.h_int, phase, n, work.get(), it.side, p.t_int);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 4; ++c) counts[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] = work[i][c];
  // The group code here is 0 for escorts but 2 for bombers, unlike af_air_power above, which takes
  // the phase number itself.
  p.y = air_combat_calc(it.raid, p.h_opp, phase == 0 ? 0 : 2, it.other, p.t_raid);
  btl_log("  phase %d: interceptors lost %d, %s lost %d", phase, p.x, phase == 0 ? "escorts" : "bombers", p.y);
  return true;
}

void intercept_fight(Intercept& it, int interceptors, int raid, int side) {
  intercept_assign(it, interceptors, raid, side);
  intercept_phase(it, 0);
  intercept_phase(it, 1);
}
